#pragma once

#include "engine/core/FieldVisitor.h"

#include <glm/glm.hpp>

// The fields of one camera placement.
class CameraConfigBase {
public:
    // Camera position relative to the followed point, in the follow rotation's frame.
    glm::vec3 PositionOffset{0};
    // The point looked at, relative to the followed point.
    glm::vec3 LookAtOffset{0};
    // Field of view before it is divided by the screen's aspect.
    float cameraFOV = 0;
    // x: the smallest followed x (left of the lanes), y: the largest.
    glm::vec2 CameraClamp{0};

    void fields(engine::FieldVisitor& v) {
        v("PositionOffset", PositionOffset);
        v("LookAtOffset", LookAtOffset);
        v("cameraFOV", cameraFOV);
        v("CameraClamp", CameraClamp);
    }
};

// One camera placement and the blend between two of them.
class CameraConfigNew : public CameraConfigBase {
public:
    // Componentwise a + (b - a) * t; t is not clamped, so a blend may overshoot.
    void Lerp(const CameraConfigNew& a, const CameraConfigNew& b, float t);
    void ApplyNewConfig(const CameraConfigNew& other);
};
