#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class PoseMixer;
class Transform;

enum class AnimationBlendMode { Blend = 0, Additive = 1 };

// The playback of one clip inside an Animation: where it is, how fast it runs, how
// much it counts and which part of the body it drives.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return name_; }
    const AnimationClip* clip() const { return clip_.get(); }
    const std::shared_ptr<const AnimationClip>& sharedClip() const { return clip_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Seconds since the state started; it keeps growing over loops.
    float time() const;
    void setTime(float seconds);
    float normalizedTime() const;
    void setNormalizedTime(float t);
    float length() const { return clip_ ? clip_->length() : 0.0f; }

    float speed = 1;
    // Full by default, so that enabling a state and sampling it shows its pose.
    float weight = 1;
    int layer = 0;
    // Default takes the clip's mode, then the Animation's, then Once.
    WrapMode wrapMode = WrapMode::Default;
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;

    // Limits the state to this transform (and, when `recursive`, everything under it).
    // With no mixing transforms the state drives everything its clip names.
    void addMixingTransform(Transform& transform, bool recursive = true);
    // The same by path from the animated object, resolved when the state binds.
    void addMixingTransform(std::string path, bool recursive = true);
    void removeMixingTransform(Transform& transform);

    // A copy made to queue a clip that may already be playing; it goes away once stopped.
    bool isQueuedClone() const { return clone_; }
    // The name of the state this one was cloned from (its own name otherwise).
    const std::string& sourceName() const { return sourceName_; }

private:
    friend class Animation;

    struct Mix {
        Ref<GameObject> object;
        std::string path;
        bool byPath = false;
        bool recursive = true;
    };
    struct Binding {
        int channel = -1;
        AnimationClip::Curve::Cursor cursor;
    };

    void stopNow();
    // Objects a clip names may appear after it was bound (a board put on the model);
    // a state that missed some looks for them again each time it is started.
    void rebindIfIncomplete();
    void fadeTo(float target, float seconds, bool stopWhenDone);
    void cancelFade() { fading_ = false; }
    bool contributes() const { return enabled_ && (weight > 0 || (fading_ && fadeTarget_ > 0)); }
    void bind(PoseMixer& mixer);
    bool allowed(GameObject* object, GameObject* root) const;

    std::string name_;
    std::string sourceName_;
    std::shared_ptr<const AnimationClip> clip_;
    std::uint32_t id_ = 0;
    bool clone_ = false;
    bool enabled_ = false;
    double time_ = 0;
    bool freshStart_ = true;
    bool atEnd_ = false;
    bool crossedLoop_ = false;
    bool fading_ = false;
    bool stopWhenFaded_ = false;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;
    std::vector<Mix> mixing_;
    std::vector<Binding> bindings_;
    std::uint32_t boundVersion_ = 0;
    bool incomplete_ = false;
    // The owning Animation's note that it has something to step (null for a lone state).
    bool* ownerBusy_ = nullptr;
};

} // namespace engine
