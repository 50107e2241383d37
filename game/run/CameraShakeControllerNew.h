#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"

#include <glm/glm.hpp>
#include <memory>

// Shakes the run camera after stumbles and crashes: a random walk whose offset fades
// out over ShakeLength seconds after each Shake.
class CameraShakeControllerNew : public engine::Component {
    ENGINE_COMPONENT(CameraShakeControllerNew)

    float AnimationTime = 1;
    float ShakeIntensity = 1;
    float ShakeLength = 0.5f;
    glm::vec3 diff{0};
    // The shake draws from its own generator, so camera frames never change the track.
    int randomSeed = 7;

    void fields(engine::FieldVisitor& v) override {
        v("ShakeIntensity", ShakeIntensity);
        v("ShakeLength", ShakeLength);
        v("randomSeed", randomSeed);
    }

    void Shake();
    // The camera offset of this frame; zero while no shake runs.
    glm::vec3 UpdateShakeController();

private:
    glm::vec3 insideUnitSphere();
    std::unique_ptr<engine::SeededRandom> random_;
};
