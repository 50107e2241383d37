#include "game/ui_framework/UIButtonSender.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIButtonSender);

void UIButtonSender::onClick() {
    if (trigger == Trigger::OnClick) {
        Send();
    }
}

void UIButtonSender::onHover(bool over) {
    if (trigger == (over ? Trigger::OnMouseOver : Trigger::OnMouseOut)) {
        Send();
    }
}

void UIButtonSender::onPress(bool pressed) {
    // The release value of the trigger calls nothing: a press button hears both halves.
    if (trigger == Trigger::OnPress) {
        Send(pressed);
    }
}
