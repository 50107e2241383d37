/*
 * Brings both sprites to their configured colours and copies the front's sprite name to the
 * shadow, writing only what differs from the current value.
 */
#include "game/ui_framework/UISpriteShadowHelper.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UISpriteShadowHelper);

void UISpriteShadowHelper::withUpdate() {
    if (differs(_front->color(), frontColor)) {
        _front->setColor(frontColor);
    }
    if (differs(shadow->color(), shadowColor)) {
        shadow->setColor(shadowColor);
    }
    if (shadow->spriteName() != _front->spriteName()) {
        shadow->setSpriteName(_front->spriteName());
    }
}
