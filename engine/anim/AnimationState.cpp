/*
 * Keeps the clock, fade settings and curve bindings of one clip's playback; it neither advances
 * time nor writes a pose itself. Changes to the mixing list only mark the bindings as stale.
 * bind() then matches each curve to a mixer channel again, asking allowed() whether the state may
 * drive that channel's object. Enabling, seeking and stopping share freshStart_, which marks a
 * playback that begins anew.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/ClipTime.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : name_(std::move(name)), sourceName_(name_), clip_(std::move(clip)) {}

void AnimationState::setEnabled(bool enabled) {
    if (enabled && !enabled_) {
        freshStart_ = true;
        atEnd_ = false;
    }
    if (enabled && ownerBusy_) {
        *ownerBusy_ = true;
    }
    enabled_ = enabled;
}

void AnimationState::setTime(float seconds) {
    time_ = std::isfinite(seconds) ? seconds : 0.0;
    freshStart_ = true;
    atEnd_ = false;
}

float AnimationState::time() const {
    return ClipTime::narrow(time_);
}

// Not wrapped: 3 seconds into a 2 second clip gives 1.5.
float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0 ? ClipTime::narrow(time_ / len) : 0.0f;
}

void AnimationState::setNormalizedTime(float t) {
    setTime(t * length());
}

void AnimationState::addMixingTransform(Transform& transform, bool recursive) {
    mixing_.push_back({Ref<GameObject>(&transform.gameObject()), {}, false, recursive});
    // Zero marks the bindings as stale, so the next bind() applies the new limit.
    boundVersion_ = 0;
}

void AnimationState::addMixingTransform(std::string path, bool recursive) {
    mixing_.push_back({{}, std::move(path), true, recursive});
    boundVersion_ = 0;
}

void AnimationState::removeMixingTransform(Transform& transform) {
    // Entries added by path hold no object and stay. Once the list is empty the state drives
    // everything again.
    std::erase_if(mixing_, [&](const Mix& m) { return m.object.get() == &transform.gameObject(); });
    boundVersion_ = 0;
}

void AnimationState::rebindIfIncomplete() {
    if (incomplete_) {
        boundVersion_ = 0;
    }
}

// The weight is left alone, so a state stopped by a fade to 0 still has weight 0 afterwards.
void AnimationState::stopNow() {
    enabled_ = false;
    time_ = 0;
    fading_ = false;
    atEnd_ = false;
    freshStart_ = true;
}

void AnimationState::fadeTo(float target, float seconds, bool stopWhenDone) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        weight = target;
        fading_ = false;
        if (target <= 0 && stopWhenDone) {
            stopNow();
        }
        return;
    }
    // Every fade of one cross-fade ends at the same moment, so weights that added up to
    // one before it keep adding up to one all through it.
    fadeRate_ = std::fabs(target - weight) / seconds;
    // The rate has no sign: going from 0.25 to 1 in 0.5 seconds gives 1.5 per second, and the
    // target tells the direction.
    fadeTarget_ = target;
    stopWhenFaded_ = stopWhenDone;
    fading_ = true;
}

bool AnimationState::allowed(GameObject* object, GameObject* root) const {
    if (mixing_.empty()) {
        return true;
    }
    for (const Mix& m : mixing_) {
        GameObject* top = m.byPath ? (root ? root->findPath(m.path) : nullptr) : m.object.get();
        // An entry that finds no object is skipped but still counts as a limit: if nothing else
        // matches, the state drives nothing.
        if (!top) {
            continue;
        }
        for (GameObject* o = object; o; o = o->parent()) {
            if (o == top) {
                return true;
            }
            if (!m.recursive) {
                break;
            }
        }
    }
    return false;
}

void AnimationState::bind(PoseMixer& mixer) {
    if (boundVersion_ == mixer.version() || !clip_) {
        return;
    }
    const auto& curves = clip_->curves();
    bindings_.assign(curves.size(), Binding{});
    incomplete_ = false;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        int ch = mixer.channel(curves[i].path, curves[i].property);
        // Noted before the mixing limit is applied, so a curve that the limit shuts out does not
        // count as a missing object.
        incomplete_ = incomplete_ || ch < 0 || !mixer.target(ch);
        if (ch >= 0 && !allowed(mixer.target(ch), mixer.root())) {
            ch = -1;
        }
        bindings_[i].channel = ch;
    }
    boundVersion_ = mixer.version();
}

} // namespace engine
