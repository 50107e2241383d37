#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Moves its object at a steady velocity with an optional side-to-side sway, and
// jumps back by `loopDistance` along z once it has gone that far, so a short demo
// track can be flown over for ever.
class DemoMover : public Component {
    ENGINE_COMPONENT(DemoMover)

    glm::vec3 velocity{0, 0, 10};
    float swayAmplitude = 0;
    float swayFrequency = 0.2f;
    float loopDistance = 0;

    void fields(FieldVisitor& v) override {
        v("velocity", velocity);
        v("swayAmplitude", swayAmplitude);
        v("swayFrequency", swayFrequency);
        v("loopDistance", loopDistance);
    }
    void start() override;
    void update() override;

private:
    glm::vec3 origin_{0};
    float elapsed_ = 0;
};

} // namespace engine
