#pragma once

#include "engine/core/Ref.h"
#include "game/ui_framework/UIBaseScreenNew.h"

namespace engine {
class GameObject;
class UILabel;
class UITexture;
} // namespace engine

// Fields of the new-city notice.
class UnlockNewScreenPopupBase : public UIBaseScreenNew {
public:
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::UITexture> cityTexture;
    engine::Ref<engine::UILabel> titleLbl;
    engine::Ref<engine::UILabel> contentLbl;
    engine::Ref<engine::UILabel> tipLbl;
    engine::Ref<engine::GameObject> okButton;
};

// The notice of a newly reached city: its name and a line about it, shown once per city.
class UnlockNewScreenPopupNew : public UnlockNewScreenPopupBase {
    ENGINE_COMPONENT(UnlockNewScreenPopupNew)

    static constexpr const char* kName = "UnlockNewScreenPopup";

    void Init() override;
    void onEnable() override;
    void Show() override;
};
