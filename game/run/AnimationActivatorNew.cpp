/*
 * Enables and plays the object's animation on activation, and stops and disables it on
 * deactivation. The component is fetched before the base awake, and awake ends by deactivating, so
 * the object starts at rest.
 */
#include "game/run/AnimationActivatorNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(AnimationActivatorNew);

void AnimationActivatorNew::awake() {
    anim = getComponent<engine::Animation>();
    BaseONew::awake();
    OnDeactivate();
}

void AnimationActivatorNew::OnActivate() {
    if (anim) {
        anim->setEnabled(true);
        anim->play();
    }
}

void AnimationActivatorNew::OnDeactivate() {
    if (anim) {
        anim->stop();
        anim->setEnabled(false);
    }
}
