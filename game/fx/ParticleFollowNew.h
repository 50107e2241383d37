#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Carries a particle holder along with its target: the target's height and depth at
// once, its sideways position smoothly, so that the trail bends into lane changes.
class ParticleFollowNew : public engine::Component {
    ENGINE_COMPONENT(ParticleFollowNew)

    engine::Ref<engine::GameObject> Target;
    float TweenTime = 0.1f;
    float tweenVelocity = 0;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override { tweenVelocity = 0; }
    void onDisable() override { tweenVelocity = 0; }
    void lateUpdate() override;
};
