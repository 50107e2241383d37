#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/core/AnimationCurve.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// Time arithmetic shared by clip states and animator states: mapping a running time
// onto a clip's timeline and finding the events a step passes over.
class ClipTime {
public:
    // Default at every level means the next level decides; the last default is Once.
    static WrapMode resolve(WrapMode state, WrapMode clip, WrapMode component = WrapMode::Default);

    // The point of the timeline [0, length] that running time `time` shows.
    static double wrap(double time, double length, WrapMode mode);

    // Appends to `out` the indices of the events passed when time moves from `from` to
    // `to` (either direction), in the order they are passed. `from` itself counts only
    // when `includeFrom` is set, so an event is never delivered twice at a boundary.
    // Repeating modes deliver an event once per pass; very long steps are capped.
    static void eventsPassed(std::span<const AnimationEvent> events, double length, WrapMode mode,
                             double from, double to, bool includeFrom, std::vector<std::size_t>& out);

    // A double as a float, held inside the float range (NaN gives 0): the plain
    // conversion of an out-of-range value is undefined.
    static float narrow(double value);

    static constexpr int kMaxCyclesPerStep = 64;
};

} // namespace engine
