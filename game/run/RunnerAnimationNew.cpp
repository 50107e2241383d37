/*
 * Handles the SetAnimationSpeedEvent message by scaling the clip's speed with the run's current
 * pace.
 */
#include "game/run/RunnerAnimationNew.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "game/run/GameNew.h"

ENGINE_REGISTER_COMPONENT(RunnerAnimationNew);

bool RunnerAnimationNew::onMessage(std::string_view method, const std::any& argument) {
    if (method != "SetAnimationSpeedEvent") {
        return false;
    }
    const auto* event = std::any_cast<engine::AnimationEvent>(&argument);
    if (addedListeners || !event) {
        return true;
    }
    addedListeners = true;
    const GameNew* game = GameNew::Instance();
    const float ratio = game ? game->NormalizedGameSpeed() : 1.0f;
    // Applies only part of the speed-up: at a ratio of 1.4 and a factor of 0.5 the clip plays at
    // 1.2.
    if (event->animationState) {
        event->animationState->speed = (ratio - 1) * AnimationSpeedUpFactor + 1;
    }
    return true;
}
