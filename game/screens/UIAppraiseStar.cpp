/*
 * Switches a star's lit look by activating its sprite's game object; a star without that sprite
 * ignores the change and reads as unlit.
 */
#include "game/screens/UIAppraiseStar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"

ENGINE_REGISTER_COMPONENT(UIAppraiseStar);

void UIAppraiseStar::fields(engine::FieldVisitor& v) {
    v("starSprite", starSprite);
    v("bgSprite", bgSprite);
}

void UIAppraiseStar::SetLit(bool lit) {
    if (starSprite) {
        starSprite->gameObject().setActive(lit);
    }
}

bool UIAppraiseStar::IsLit() const {
    return starSprite && starSprite->gameObject().activeSelf();
}
