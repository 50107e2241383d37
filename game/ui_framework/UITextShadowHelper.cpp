/*
 * Keeps a label and its shadow in step, writing only what differs; shadowColor goes both to the
 * front's effect colour and to the shadow label's own colour.
 */
#include "game/ui_framework/UITextShadowHelper.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UITextShadowHelper);

void UITextShadowHelper::withUpdate() {
    if (differs(_front->color(), frontColor)) {
        _front->setColor(frontColor);
    }
    if (differs(_front->effectColor(), shadowColor)) {
        _front->setEffectColor(shadowColor);
    }
    if (shadow->text() != _front->text()) {
        shadow->setText(_front->text());
    }
    if (differs(shadow->color(), shadowColor)) {
        shadow->setColor(shadowColor);
    }
}
