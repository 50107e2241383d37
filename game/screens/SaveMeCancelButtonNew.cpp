#include "game/screens/SaveMeCancelButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/screens/SaveMePopupNew.h"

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
    if (button) {
        engine::Ref<SaveMeCancelButtonNew> me(this);
        button->clicked.subscribe([me] {
            if (me) {
                me->OnClick();
            }
        });
    }
}

void SaveMeCancelButtonNew::OnClick() {
    if (saveMePopup && saveMePopup->timeLeft < SaveMePopupNew::kCancelAllowedBelow) {
        saveMePopup->CancelRelife();
    }
}
