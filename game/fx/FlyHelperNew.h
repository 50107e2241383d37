#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

#include <functional>
#include <glm/glm.hpp>

// Flies a reward icon from its start marker to a destination along the scale and height
// curves, with a trail, then bursts it there with sounds. Timed in real time, so it flies
// on while the game is paused.
class FlyHelperNew : public engine::Component {
    ENGINE_COMPONENT(FlyHelperNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void SelectParticle(engine::ParticleSystem* fly, engine::ParticleSystem* boom);
    void SetEndPos(glm::vec3 position) { end = position; }
    void Flying(float seconds, std::function<void()> action);

    float duration = 1;
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::ParticleSystem> currentBoomPs;
    engine::Ref<engine::GameObject> ps;
    engine::Ref<engine::ParticleSystem> currentFlyPs;
    engine::Ref<engine::GameObject> start;
    engine::AnimationCurve curveScale = engine::AnimationCurve::constant(0, 1, 1);
    engine::AnimationCurve curveY = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::Ref<engine::GameObject> coinEnd;
    engine::Ref<engine::GameObject> keyEnd;
    glm::vec3 end{0};

private:
    engine::Routine flight(std::function<void()> action);
    void placeTrailAtItem();
};
