/*
 * Steps a value towards its target with the closed form of a critically damped spring, carrying
 * the speed between steps.
 */
#include "game/ui_framework/SmoothDampFloatNew.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

float SmoothDampFloatNew::Smooth(float current, float target, float& speed, float smoothTime, float dt) {
    if (!(dt > 0)) {
        return current;
    }
    // The floor keeps omega finite for the default smoothTime of 0.
    const float t = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / t;
    const float x = omega * dt;
    // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float c = current - target;
    const float goal = current - c;
    const float k = (speed + omega * c) * dt;
    speed = (speed - omega * k) * e;
    float out = goal + (c + k) * e;
    // Critically damped motion never overshoots; clip the numerical overshoot of a big step.
    if ((target - current > 0) == (out > target)) {
        out = target;
        // out equals target here, so the speed becomes 0.
        speed = (out - target) / dt;
    }
    return out;
}

void SmoothDampFloatNew::Update() {
    Update(engine::Time::deltaTime());
}

void SmoothDampFloatNew::Update(float dt) {
    float v = Smooth(value, target, valueSpeed, smoothTime, dt);
    if (!std::isnan(v)) {
        value = v;
    }
}
