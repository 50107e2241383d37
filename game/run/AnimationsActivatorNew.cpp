/*
 * Gathers the animations found through the object once, in awake, then starts them all on
 * activation and stops them all on deactivation.
 */
#include "game/run/AnimationsActivatorNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(AnimationsActivatorNew);

void AnimationsActivatorNew::awake() {
    for (auto* animation : gameObject().getComponentsInChildren<engine::Animation>()) {
        animations.emplace_back(animation);
    }
    BaseONew::awake();
    // Must come after the list is filled, so that the animations stay stopped and disabled until
    // OnActivate.
    OnDeactivate();
}

void AnimationsActivatorNew::OnActivate() {
    for (auto& animation : animations) {
        if (animation) {
            animation->setEnabled(true);
            animation->play();
        }
    }
}

void AnimationsActivatorNew::OnDeactivate() {
    for (auto& animation : animations) {
        if (animation) {
            animation->stop();
            animation->setEnabled(false);
        }
    }
}
