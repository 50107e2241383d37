/*
 * Forwards playback calls to two animations, the actor's and a follower's, either of which may be
 * absent. Starting, fading, speed and clip changes go to both, while state queries, stopping and
 * sampling concern the actor alone. Clips are added and removed by resource path but played by
 * name, and ClipName() is the one place that turns the first into the second.
 */
#include "game/screens/PointAnimationCtrlNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

ENGINE_REGISTER_COMPONENT(PointAnimationCtrlNew);

void PointAnimationCtrlNew::fields(engine::FieldVisitor& v) {
    v("anim", anim);
    v("follow", follow);
}

// Prefers the name stored in the loaded clip. If the clip fails to load or has no name, the last
// path section is used: "Animations/Character/idle" gives "idle".
std::string PointAnimationCtrlNew::ClipName(const std::string& clipPath) {
    if (auto clip = engine::AnimationClip::load(clipPath); clip && !clip->name().empty()) {
        return clip->name();
    }
    const auto slash = clipPath.find_last_of('/');
    return slash == std::string::npos ? clipPath : clipPath.substr(slash + 1);
}

void PointAnimationCtrlNew::Play(const std::string& name) {
    if (anim) {
        anim->play(name);
    }
    if (follow) {
        follow->play(name);
    }
}

void PointAnimationCtrlNew::CrossFade(const std::string& name, float time) {
    if (anim) {
        anim->crossFade(name, time);
    }
    if (follow) {
        follow->crossFade(name, time);
    }
}

void PointAnimationCtrlNew::CrossFadeQueued(const std::string& name, float time) {
    if (anim) {
        anim->crossFadeQueued(name, time);
    }
    if (follow) {
        follow->crossFadeQueued(name, time);
    }
}

void PointAnimationCtrlNew::SetSpeed(const std::string& name, float speed) {
    for (engine::Animation* a : {anim.get(), follow.get()}) {
        // An animation that is absent or lacks this state is passed over, so the speed may reach
        // only one of the two.
        if (engine::AnimationState* s = a ? a->state(name) : nullptr) {
            s->speed = speed;
        }
    }
}

engine::AnimationState* PointAnimationCtrlNew::Item(const std::string& name) const {
    return anim ? anim->state(name) : nullptr;
}

bool PointAnimationCtrlNew::IsEnable(const std::string& name) const {
    const engine::AnimationState* s = Item(name);
    return s && s->enabled();
}

void PointAnimationCtrlNew::Stop() {
    if (anim) {
        anim->stop();
    }
}

// The clip must have been added to the actor before, since an unknown name leaves the pose
// untouched.
void PointAnimationCtrlNew::Sample(const std::string& clipPath, int frame) {
    engine::AnimationState* s = Item(ClipName(clipPath));
    if (!s || !s->clip()) {
        return;
    }
    // Length in frames: 30 frames per second over 2 seconds is 60, so frame 15 lands at normalized
    // time 0.25.
    const float span = s->clip()->frameRate() * s->length();
    s->setEnabled(true);
    s->speed = 0;
    // A clip without length or frame rate holds its first pose instead of dividing by zero.
    s->setNormalizedTime(span > 0 ? static_cast<float>(frame) / span : 0.0f);
    anim->sample();
}

void PointAnimationCtrlNew::AddClip(const std::string& clipPath) {
    if (clipPath.empty()) {
        return;
    }
    const std::string name = ClipName(clipPath);
    for (engine::Animation* a : {anim.get(), follow.get()}) {
        // Checked for each animation separately, so a repeated call adds no duplicate and a
        // follower bound later can still receive the clip.
        if (a && !a->state(name)) {
            a->addClip(clipPath, name);
        }
    }
}

void PointAnimationCtrlNew::RemoveClip(const std::string& clipPath) {
    if (clipPath.empty()) {
        return;
    }
    const std::string name = ClipName(clipPath);
    for (engine::Animation* a : {anim.get(), follow.get()}) {
        if (a && a->state(name)) {
            a->removeClip(name);
        }
    }
}
