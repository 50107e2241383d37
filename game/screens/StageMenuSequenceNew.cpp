/*
 * Runs a chain of animation clips as a routine that advances one step per update. Starting stores
 * the routine in animationRoutine and steps it at once, and OnUpdate keeps stepping it until it is
 * done. PlayClips asks NextClip for each clip and counts animationTime down by the frame time. The
 * stop call shares isPlay and animationTime with it and ends the chain through them.
 */
#include "game/screens/StageMenuSequenceNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "game/screens/PointAnimationCtrlNew.h"

void StageMenuSequenceBase::fields(engine::FieldVisitor& v) {
    v("anim", anim);
}

void StageMenuSequenceNew::StartPlayIdleRummagesAnimation() {
    animationRoutine = Play();
    animationRoutine.step();
}

// The routine itself stays in place: with the time at 0, PlayClips leaves its wait on a later
// step, asks for no further clip and still reaches OnSequenceEnd.
void StageMenuSequenceNew::StopPlayIdleRummagesAnimation() {
    isPlay = false;
    animationTime = 0;
}

engine::Routine StageMenuSequenceNew::Play() {
    co_await engine::nextFrame();
}

void StageMenuSequenceNew::OnUpdate() {
    if (!animationRoutine.valid()) {
        return;
    }
    // The routine is moved out for its step, so a start made during the step may put
    // a new one in its place without destroying the one that runs.
    engine::Routine stepping = std::move(animationRoutine);
    stepping.step();
    // A finished routine is dropped, and one replaced during its own step is destroyed on return.
    if (!animationRoutine.valid() && !stepping.done()) {
        animationRoutine = std::move(stepping);
    }
}

engine::Routine StageMenuSequenceNew::PlayClips() {
    isPlay = true;
    OnSequenceBegin();
    for (;;) {
        const std::string clip = isPlay ? NextClip() : std::string();
        if (clip.empty()) {
            isPlay = false;
            OnSequenceEnd();
            co_return;
        }
        const std::string name = PointAnimationCtrlNew::ClipName(clip);
        const engine::AnimationState* state = anim ? anim->state(name) : nullptr;
        if (anim) {
            anim->play(name);
        }
        // A missing state counts as length 0, yet the two waits below still keep the loop from
        // spinning within one step. A 1 s clip at 0.25 s a frame counts 0.75, 0.5, 0.25, 0, then
        // waits one more frame.
        animationTime = state ? state->length() : 0.0f;
        animationTime -= engine::Time::deltaTime();
        co_await engine::nextFrame();
        while (animationTime > 0) {
            animationTime -= engine::Time::deltaTime();
            co_await engine::nextFrame();
        }
        co_await engine::nextFrame();
    }
}

void StageMenuSequenceNew::AddClips(const std::vector<std::string>& clips) {
    if (!anim) {
        return;
    }
    for (const std::string& clip : clips) {
        const std::string name = PointAnimationCtrlNew::ClipName(clip);
        if (!clip.empty() && !anim->state(name)) {
            anim->addClip(clip, name);
        }
    }
}

void StageMenuSequenceNew::RemoveClips(const std::vector<std::string>& clips) {
    if (!anim) {
        return;
    }
    for (const std::string& clip : clips) {
        const std::string name = PointAnimationCtrlNew::ClipName(clip);
        if (!clip.empty() && anim->state(name)) {
            anim->removeClip(name);
        }
    }
}
