/*
 * Holds the state of a smoothed vector: each Update moves value towards target and keeps the rate
 * in velocity.
 */
#pragma once

#include <glm/glm.hpp>

// Three numbers following a target with the same critically damped rule per component.
class SmoothDampVector3New {
public:
    SmoothDampVector3New() = default;
    // Starts at rest on its target, so it stays put until the target, value or velocity is
    // changed.
    SmoothDampVector3New(const glm::vec3& start, float time)
        : smoothTime(time), target(start), value(start) {}

    void Update();
    void Update(float dt);

    const glm::vec3& Value() const { return value; }
    // Keeps the velocity, so the motion carries on from the new place.
    void SetValue(const glm::vec3& v) { value = v; }
    const glm::vec3& Target() const { return target; }
    void SetTarget(const glm::vec3& t) { target = t; }
    float SmoothTime() const { return smoothTime; }
    void SetSmoothTime(float t) { smoothTime = t; }
    const glm::vec3& Velocity() const { return velocity; }
    void SetVelocity(const glm::vec3& v) { velocity = v; }

    float smoothTime = 0;
    glm::vec3 target{0};
    glm::vec3 value{0};
    glm::vec3 velocity{0};
};
