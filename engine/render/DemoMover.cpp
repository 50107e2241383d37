/*
 * Places the object from its starting local position and the time gathered since, not from its
 * last position, so the sway added to x never feeds back into the path.
 */
#include "engine/render/DemoMover.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(DemoMover);

void DemoMover::start() {
    origin_ = transform().localPosition();
}

void DemoMover::update() {
    elapsed_ += Time::deltaTime();
    glm::vec3 p = origin_ + velocity * elapsed_;
    if (loopDistance > 0 && std::abs(p.z - origin_.z) >= loopDistance && velocity.z != 0) {
        // Restart the pass; keeping the remainder keeps the motion smooth.
        float period = loopDistance / std::abs(velocity.z);
        // At 10 units a second and a loopDistance of 100 the period is 10 s: 10.25 s becomes 0.25
        // s.
        elapsed_ = std::fmod(elapsed_, period);
        p = origin_ + velocity * elapsed_;
    }
    p.x += swayAmplitude * std::sin(elapsed_ * swayFrequency * glm::two_pi<float>());
    transform().setLocalPosition(p);
}

} // namespace engine
