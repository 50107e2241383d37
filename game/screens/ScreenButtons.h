#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "game/ui_framework/UIScreenControllerNew.h"

// What the popups' buttons share: a click that reaches a handler only while its owner
// lives, and the close of the popup at the head of the queue.
namespace ScreenButtons {

template <class Owner> void OnClick(engine::UIButton* button, Owner& owner, void (Owner::*handler)()) {
    if (!button) {
        return;
    }
    engine::Ref<Owner> me(&owner);
    button->clicked.subscribe([me, handler] {
        if (me) {
            ((*me).*handler)();
        }
    });
}

inline void CloseTopPopup() {
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup();
    }
}

} // namespace ScreenButtons
