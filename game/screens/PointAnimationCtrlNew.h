#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animation;
class AnimationState;
} // namespace engine

// Plays a menu actor's clips and keeps an optional follower animation in step with it.
// Clips are resource paths ("Animations/Character/idle"); they play under their own name.
class PointAnimationCtrlNew : public engine::Component {
    ENGINE_COMPONENT(PointAnimationCtrlNew)

    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Animation> follow;

    void fields(engine::FieldVisitor& v) override;

    // The name a clip resource plays under.
    static std::string ClipName(const std::string& clipPath);

    void Play(const std::string& name);
    void CrossFade(const std::string& name, float time);
    void CrossFadeQueued(const std::string& name, float time);
    void SetSpeed(const std::string& name, float speed);
    engine::AnimationState* Item(const std::string& name) const;
    bool IsEnable(const std::string& name) const;
    // The follower keeps playing: it mirrors the actor's clips, not its stops.
    void Stop();
    // Freezes the actor at the frame of the clip.
    void Sample(const std::string& clipPath, int frame);
    void AddClip(const std::string& clipPath);
    void RemoveClip(const std::string& clipPath);
};
