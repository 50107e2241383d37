#pragma once

namespace engine {

enum class UIEaseMethod { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };

// Easing curves over 0..1 (each maps 0 to 0 and 1 to 1).
class UIEasing {
public:
    static float evaluate(UIEaseMethod method, float t);
    // The frame-rate independent share of the remaining way a spring of this strength covers in dt.
    static float springFactor(float strength, float dt);
};

} // namespace engine
