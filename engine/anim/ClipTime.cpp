/*
 * Maps running time onto a clip's timeline and lists the events a step crosses, holding no state
 * of its own. Settle the mode with resolve first, because wrap and eventsPassed both treat Default
 * like Once. Both work in double on the unwrapped time, which lets eventsPassed see how many
 * passes a step spans; narrow is for handing a result on as a float.
 */
#include "engine/anim/ClipTime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

WrapMode ClipTime::resolve(WrapMode state, WrapMode clip, WrapMode component) {
    for (WrapMode m : {state, clip, component}) {
        if (m != WrapMode::Default) {
            return m;
        }
    }
    return WrapMode::Once;
}

float ClipTime::narrow(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double top = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -top, top));
}

double ClipTime::wrap(double time, double length, WrapMode mode) {
    // Written as a negated comparison so that a NaN length is caught along with zero and negative
    // ones.
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(time)) {
        return 0;
    }
    switch (mode) {
    case WrapMode::Loop: {
        // fmod keeps the sign of the time: with length 2, -0.5 stays -0.5 and is lifted to 1.5. A
        // time of exactly 2 gives 0, not 2.
        double t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    case WrapMode::PingPong: {
        // One period is there and back. With length 2, time 5 folds to 1 on the way out, and time
        // 3 becomes 4 - 3 = 1 on the way back.
        double c = std::fmod(std::fabs(time), 2 * length);
        return c <= length ? c : 2 * length - c;
    }
    default:
        return std::clamp(time, 0.0, length);
    }
}

namespace {

bool inside(double x, double from, double to, bool includeFrom) {
    if (to >= from) {
        return (includeFrom ? x >= from : x > from) && x <= to;
    }
    return (includeFrom ? x <= from : x < from) && x >= to;
}

} // namespace

void ClipTime::eventsPassed(std::span<const AnimationEvent> events, double length, WrapMode mode, double from,
                            double to, bool includeFrom, std::vector<std::size_t>& out) {
    if (events.empty() || !std::isfinite(from) || !std::isfinite(to) || (from == to && !includeFrom)) {
        return;
    }
    std::vector<std::pair<double, std::size_t>> hits;
    auto consider = [&](double instant, std::size_t index) {
        if (inside(instant, from, to, includeFrom)) {
            hits.emplace_back(instant, index);
        }
    };
    bool repeats =
        (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0 && std::isfinite(length);
    if (!repeats) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            consider(events[i].time, i);
        }
    } else {
        // Each event becomes an absolute instant per period, comparable with the unwrapped from
        // and to.
        double period = mode == WrapMode::Loop ? length : 2 * length;
        double first = std::floor(std::min(from, to) / period);
        double last = std::floor(std::max(from, to) / period);
        // Counted in whole cycles: far out, adding 1 to a double no longer moves it.
        int cycles = static_cast<int>(std::min(last - first, static_cast<double>(kMaxCyclesPerStep)));
        // Drops the lowest cycles when capped: for cycles 0 to 1000, first becomes 936.
        first = last - cycles;
        for (int c = 0; c <= cycles; ++c) {
            double base = (first + c) * period;
            for (std::size_t i = 0; i < events.size(); ++i) {
                double e = events[i].time;
                consider(base + e, i);
                // The return leg meets an event again: at 0.5 in a clip of length 2, instants 0.5
                // and 3.5. Events at either end are left out because their mirror image is the
                // same instant, or the next period's start.
                if (mode == WrapMode::PingPong && e > 0 && e < length) {
                    consider(base + 2 * length - e, i);
                }
            }
        }
    }
    bool forward = to >= from;
    // Stable, so simultaneous events keep the order they were gathered in, in either direction.
    std::stable_sort(hits.begin(), hits.end(), [forward](const auto& a, const auto& b) {
        return forward ? a.first < b.first : a.first > b.first;
    });
    for (auto& h : hits) {
        out.push_back(h.second);
    }
}

} // namespace engine
