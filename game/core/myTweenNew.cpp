/*
 * Runs both tweens through one coroutine; they differ only in the clock it reads, game time or
 * real time since startup.
 */
#include "game/core/myTweenNew.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace {

// The callback is taken by value so that the coroutine still owns it after To has returned.
engine::Routine tween(float duration, float from, float to, myTweenNew::Callback callback,
                      double (*clock)()) {
    if (duration <= 0) {
        // Also avoids dividing by a zero duration; the end value is reported without waiting a
        // frame.
        callback(to);
        co_return;
    }
    const double t0 = clock();
    const double end = t0 + duration;
    for (double t = clock(); t < end; t = clock()) {
        float c = std::clamp(static_cast<float>((t - t0) / duration), 0.0f, 1.0f);
        // From 0 to 10 over 2 seconds, half a second in reports 2.5.
        callback(from + c * (to - from));
        co_await engine::nextFrame();
    }
    // Frames rarely land exactly on the end, so the exact final value is reported here.
    callback(to);
}

} // namespace

engine::Routine myTweenNew::To(float duration, float startValue, float endValue, Callback callback) {
    return tween(duration, startValue, endValue, std::move(callback), &engine::Time::time);
}

engine::Routine myTweenNew::RealtimeTo(float duration, float startValue, float endValue, Callback callback) {
    return tween(duration, startValue, endValue, std::move(callback), &engine::Time::realtimeSinceStartup);
}
