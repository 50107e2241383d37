#pragma once

#include "engine/core/Component.h"

// A spotlight turning steadily about its own axis, keeping its tilt.
class SpotlightController : public engine::Component {
    ENGINE_COMPONENT(SpotlightController)

    static constexpr float kSpeed = 45;

    void start() override;
    void update() override;

    float rotationSpeed = kSpeed;
    float oriX = 0;
    float oriY = 0;
    float anger = 0;
};
