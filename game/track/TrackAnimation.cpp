/*
 * Plays, stops and layers clips on the animation found on a track object or below it. An object
 * without an animation is left alone.
 */
#include "game/track/TrackAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"

namespace {
engine::Animation* animationOf(engine::GameObject& object) {
    return object.getComponentInChildren<engine::Animation>(true);
}
} // namespace

bool TrackAnimation::CrossFade(engine::GameObject& object, const std::string& clip, float fade) {
    engine::Animation* animation = animationOf(object);
    // The clip is looked up first, so an unknown name neither enables the animation nor disturbs
    // what is playing.
    if (!animation || !animation->state(clip)) {
        return false;
    }
    // Stop leaves the animation disabled, so it must be enabled again before a fade.
    animation->setEnabled(true);
    return animation->crossFade(clip, fade);
}

void TrackAnimation::Stop(engine::GameObject& object) {
    if (engine::Animation* animation = animationOf(object)) {
        animation->stop();
        animation->setEnabled(false);
    }
}

void TrackAnimation::Mix(engine::GameObject& object, const std::string& clip, engine::Transform& root,
                         int layer) {
    engine::Animation* animation = animationOf(object);
    engine::AnimationState* state = animation ? animation->state(clip) : nullptr;
    if (state) {
        state->addMixingTransform(root, true);
        state->layer = layer;
    }
}
