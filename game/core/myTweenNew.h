#pragma once

#include "engine/core/Routine.h"

#include <functional>

// Moves a value linearly over time and reports every step; the caller runs the
// routine on one of its own components and shapes the curve itself if it wants.
class myTweenNew {
public:
    using Callback = std::function<void(float)>;
    static engine::Routine To(float duration, float startValue, float endValue, Callback callback);
    static engine::Routine To(float duration, Callback callback) {
        return To(duration, 0, 1, std::move(callback));
    }
    static engine::Routine RealtimeTo(float duration, float startValue, float endValue, Callback callback);
};
