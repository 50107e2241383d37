#pragma once

#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class UIButton;
class UILabel;
} // namespace engine

// The question before the brag popup: brag goes on to "BragPopup", close just closes.
// Its scene bindings open it; nothing in the game's code does.
class UIPreBragPopupHelperNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(UIPreBragPopupHelperNew)

    static constexpr const char* kBragPopup = "BragPopup";

    void fields(engine::FieldVisitor& v) override;
    void Init() override;

    void BragClicked();
    void CloseClicked();

    engine::Ref<engine::UILabel> description;
    engine::Ref<engine::UIButton> bragButton, closeButton;
};
