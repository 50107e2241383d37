/*
 * Turns a tap on cancel into the popup's CancelRelife, provided the offer's clock has fallen far
 * enough.
 */
#include "game/screens/SaveMeCancelButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/screens/SaveMePopupNew.h"
#include "game/screens/ScreenButtons.h"

ENGINE_REGISTER_COMPONENT(SaveMeCancelButtonNew);

void SaveMeCancelButtonNew::fields(engine::FieldVisitor& v) {
    v("saveMePopup", saveMePopup);
    v("button", button);
}

void SaveMeCancelButtonNew::Bind(SaveMePopupNew& popup) {
    saveMePopup = &popup;
    if (!button) {
        button = gameObject().getComponent<engine::UIButton>();
    }
    ScreenButtons::OnClick(button.get(), *this, &SaveMeCancelButtonNew::OnClick);
}

void SaveMeCancelButtonNew::OnClick() {
    // The test reads the clock, not real time: at 4.8 a tap does nothing, at 4.4 it cancels.
    if (saveMePopup && saveMePopup->timeLeft < SaveMePopupNew::kCancelAllowedBelow) {
        saveMePopup->CancelRelife();
    }
}
