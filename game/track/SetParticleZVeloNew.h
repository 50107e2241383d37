#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

// Keeps a travelling effect's world rotation fixed and starts its particles at the
// runner's forward speed, so streaks and dust keep pace whatever the speed.
class SetParticleZVeloNew : public engine::Component {
    ENGINE_COMPONENT(SetParticleZVeloNew)

    engine::Ref<engine::ParticleSystem> _particleSystem;
    float _speedMultiplier = 1;

    void fields(engine::FieldVisitor& v) override { v("_speedMultiplier", _speedMultiplier); }
    void awake() override;
    void update() override;
};
