/*
 * Shapes a progress value into an eased one, and turns a spring's strength and a time step into a
 * share of the remaining way.
 */
#include "engine/ui/UIEasing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265359f;

// Four parabolas of equal steepness, each shifted and raised so that neighbours meet. The first
// reaches 1 at t = 1/2.75; the second dips to 0.75 at 1.5/2.75.
float bounce(float t) {
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

float UIEasing::evaluate(UIEaseMethod method, float t) {
    // NaN becomes 0 first, because clamp would let it through.
    t = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f);
    switch (method) {
    case UIEaseMethod::EaseIn:
        return 1 - std::cos(t * kPi * 0.5f);
    case UIEaseMethod::EaseOut:
        return std::sin(t * kPi * 0.5f);
    case UIEaseMethod::EaseInOut:
        return t - std::sin(t * 2 * kPi) / (2 * kPi);
    case UIEaseMethod::BounceIn:
        return 1 - bounce(1 - t);
    case UIEaseMethod::BounceOut:
        return bounce(t);
    case UIEaseMethod::Linear:
        break;
    }
    return t;
}

float UIEasing::springFactor(float strength, float dt) {
    // Written as negated comparisons so that NaN also gives 0.
    if (!(strength > 0) || !(dt > 0)) {
        return 0;
    }
    return 1 - std::exp(-strength * dt);
}

} // namespace engine
