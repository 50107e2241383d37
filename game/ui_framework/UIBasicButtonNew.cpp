/*
 * Compares each touch event with the single trigger set on the button and calls Send on a match.
 * Press and hover each cover two triggers, told apart by their flag.
 */
#include "game/ui_framework/UIBasicButtonNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIBasicButtonNew);

void UIBasicButtonNew::onPress(bool pressed) {
    if (trigger == (pressed ? Trigger::OnPress : Trigger::OnRelease)) {
        Send();
    }
}

void UIBasicButtonNew::onHover(bool over) {
    if (trigger == (over ? Trigger::OnMouseOver : Trigger::OnMouseOut)) {
        Send();
    }
}

void UIBasicButtonNew::onClick() {
    if (trigger == Trigger::OnClick) {
        Send();
    }
}
