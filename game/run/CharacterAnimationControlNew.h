#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animation;
}

// Plays and paces the clips of the clip animation on its own object.
class CharacterAnimationControlNew : public engine::Component {
    ENGINE_COMPONENT(CharacterAnimationControlNew)

    engine::Ref<engine::Animation> animationComponent;

    void awake() override;
    void Play(const std::string& name);
    void Speed(const std::string& name, float speed);
};
