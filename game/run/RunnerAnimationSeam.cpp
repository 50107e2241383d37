/*
 * Plays the run clip on the character's model and answers each OnRoll with a routine that fades to
 * the roll clip, queues the run clip behind it, and tells the character when the roll is over.
 */
#include "game/run/RunnerAnimationSeam.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/run/CharacterNew.h"

ENGINE_REGISTER_COMPONENT(RunnerAnimationSeam);

void RunnerAnimationSeam::start() {
    character = getComponent<CharacterNew>();
    if (!character) {
        engine::Log::error(gameObject().name() +
                           ": the runner animation stand-in has no character beside it.");
        return;
    }
    if (engine::GameObject* model = character->characterModel.get()) {
        characterAnimation = model->getComponentInChildren<engine::Animation>(true);
    }
    if (auto* animation = characterAnimation.get(); animation && animation->state(kRun)) {
        animation->play(kRun);
    }
    rollHandle = character->OnRoll.subscribe([this] { OnRoll(); });
    engine::Log::info("Runner animation: stand-in (run and roll clips only).");
}

void RunnerAnimationSeam::onDestroy() {
    // The character may already be gone; if not, its event must drop the handler, which captures
    // this component.
    if (auto* c = character.get()) {
        c->OnRoll.unsubscribe(rollHandle);
    }
}

void RunnerAnimationSeam::OnRoll() {
    // Stops the previous roll's routine, which would otherwise reach EndRollAnim and cut the new
    // roll short.
    stopAllRoutines();
    startRoutine(RollRoutine());
}

engine::Routine RunnerAnimationSeam::RollRoutine() {
    isRolling = true;
    engine::Animation* animation = characterAnimation.get();
    engine::AnimationState* roll = animation ? animation->state(kRoll) : nullptr;
    if (roll) {
        roll->speed = 1;
        animation->crossFade(kRoll, 0.1f);
        if (animation->state(kRun)) {
            animation->crossFadeQueued(kRun, 0.1f);
        }
    }
    // Latest moment the roll may end: the clip's length, or 0.7 seconds without a clip.
    const double end = engine::Time::time() + (roll ? roll->length() : kRollSeconds);
    // A roll cut short (a new clip took over, or the character stopped rolling) ends now.
    while (engine::Time::time() < end && (!roll || roll->enabled()) && character && character->IsRolling()) {
        co_await engine::nextFrame();
    }
    EndRollAnim();
}

// Clears the flag first, so IsRolling here is already false while the character ends its roll.
void RunnerAnimationSeam::EndRollAnim() {
    isRolling = false;
    if (auto* c = character.get()) {
        c->EndRoll();
    }
}
