#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"

// Binds a button's taps to a member of the component that owns the binding. The owner is
// held by a Ref, so a tap that arrives after the owner is gone does nothing.
template <class T>
void BindClick(const engine::Ref<engine::UIButton>& button, T& owner, void (T::*action)()) {
    if (!button) {
        return;
    }
    engine::Ref<T> me(&owner);
    button->clicked.subscribe([me, action] {
        if (me) {
            (me.get()->*action)();
        }
    });
}
