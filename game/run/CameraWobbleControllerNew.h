#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

// Tilts the run camera's view for WobbleLength seconds after each Wobble, along two
// curves over 0..1; at rest the angles are the curves' values at 1.
class CameraWobbleControllerNew : public engine::Component {
    ENGINE_COMPONENT(CameraWobbleControllerNew)

    float AnimationTime = 1;
    float WobbleIntensity = 1;
    float WobbleLength = 0.5f;
    engine::AnimationCurve WobbleX_AC = engine::AnimationCurve::linear(0, 0, 1, 0);
    engine::AnimationCurve WobbleY_AC = engine::AnimationCurve::linear(0, 0, 1, 0);

    void fields(engine::FieldVisitor& v) override {
        v("WobbleIntensity", WobbleIntensity);
        v("WobbleLength", WobbleLength);
        v("WobbleX_AC", WobbleX_AC);
        v("WobbleY_AC", WobbleY_AC);
    }

    void Wobble();
    // This frame's view angles in degrees (x, y, 0).
    glm::vec3 UpdateWobbleController();
};
