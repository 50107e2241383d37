/*
 * Plays a figure's clip for a requested state and blocks further requests while a clip that does
 * not loop is running. The clip names are copied into state2clip in start, so requests before it
 * do nothing and later changes to the names have no effect. SetState crossfades to the clip and
 * HoldFor keeps isInAnimation set for its length; requests made meanwhile are dropped, not queued.
 */
#include "game/run/AnimationCtrlNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(AnimationCtrlNew);

void AnimationCtrlBase::fields(engine::FieldVisitor& v) {
    v("idleName", idleName);
    v("quitName", quitName);
    v("selectName", selectName);
    v("enterName", enterName);
}

void AnimationCtrlNew::start() {
    _animation = getComponent<engine::Animation>();
    state2clip[AniState::enter] = enterName;
    state2clip[AniState::quit] = quitName;
    state2clip[AniState::selected] = selectName;
    state2clip[AniState::idle] = idleName;
}

bool AnimationCtrlNew::canPlay() const {
    return gameObject().activeInHierarchy() && enabled() && !isInAnimation;
}

void AnimationCtrlNew::request(AniState state) {
    if (canPlay()) {
        SetState(state);
    }
}

void AnimationCtrlNew::SetState(AniState state) {
    // Checked again because SetState is public and can be called without request.
    if (!canPlay() || !_animation) {
        return;
    }
    auto it = state2clip.find(state);
    if (it == state2clip.end() || it->second.empty()) {
        return;
    }
    const engine::AnimationClip* clip = _animation->getClip(it->second);
    engine::AnimationState* clipState = _animation->state(it->second);
    if (!clip || !clipState) {
        return;
    }
    _animation->crossFade(it->second);
    // The state's own wrap mode wins, and the clip's counts only when the state has Default. A
    // Default state on a looping clip is therefore not held.
    const engine::WrapMode wrap =
        clipState->wrapMode != engine::WrapMode::Default ? clipState->wrapMode : clip->wrapMode();
    if (wrap != engine::WrapMode::Loop) {
        startRoutine(HoldFor(clipState->length()));
    }
}

engine::Routine AnimationCtrlNew::HoldFor(float seconds) {
    isInAnimation = true;
    co_await engine::seconds(seconds);
    isInAnimation = false;
}
