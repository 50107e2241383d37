/*
 * Forwards clip names and speeds to the Animation that awake looks up on the same object; until
 * one is found, calls do nothing.
 */
#include "game/run/CharacterAnimationControlNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(CharacterAnimationControlNew);

void CharacterAnimationControlNew::awake() {
    animationComponent = getComponent<engine::Animation>();
}

void CharacterAnimationControlNew::Play(const std::string& name) {
    if (animationComponent) {
        animationComponent->play(name);
    }
}

void CharacterAnimationControlNew::Speed(const std::string& name, float speed) {
    // A null state leaves the speed unset.
    if (auto* state = animationComponent ? animationComponent->state(name) : nullptr) {
        state->speed = speed;
    }
}
