#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIButton;
}
class SaveMePopupNew;

// The revive offer's cancel: ends the run, but only once the clock's first second is over.
class SaveMeCancelButtonNew : public engine::Component {
    ENGINE_COMPONENT(SaveMeCancelButtonNew)

    void fields(engine::FieldVisitor& v) override;
    void Bind(SaveMePopupNew& popup);
    void OnClick();

    engine::Ref<SaveMePopupNew> saveMePopup;
    engine::Ref<engine::UIButton> button;
};
