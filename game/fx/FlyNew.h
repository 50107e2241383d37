#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

// A cloud of reward particles: they burst out, fly freely, slow down, hold, and are then
// pulled into the target, where an end burst plays. The particles live in the target's
// space, so the pull ends on the target even while it moves.
class FlyNew : public engine::Component {
    ENGINE_COMPONENT(FlyNew)

    void fields(engine::FieldVisitor& v) override;
    // Before the first flight (the field `start` takes the name of the start step).
    void awake() override;

    // One flight; the caller runs it.
    engine::Routine Begain();

    engine::Ref<engine::ParticleSystem> start;
    float whenPlayEnd = 0.8f;
    engine::Ref<engine::ParticleSystem> fly;
    float duration = 0.6f;
    engine::Ref<engine::ParticleSystem> end;
    float velocityRate = 1;
    std::vector<engine::Particle> particles;
    float minVelocityFrame = 5;
    int count = 10;
    float slowVelocityFrame = 10;
    int maxVelocityFrame = 5;
    engine::Ref<engine::GameObject> target;

private:
    void slowDown(float share);
    void pull(float share);
};
