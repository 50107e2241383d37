/*
 * Samples a colour gradient whose keys may be in any order, by sorting a copy and blending the two
 * keys around t.
 */
#include "game/ui_framework/ColorGradientNew.h"

#include <algorithm>

engine::Color ColorGradientNew::Evaluate(float t) const {
    if (keys.empty()) {
        return engine::Color::white();
    }
    std::vector<Key> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    // Written as a negation so that a NaN t also gets the first colour.
    if (!(t > sorted.front().time)) {
        return sorted.front().color;
    }
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (t <= sorted[i].time) {
            const float span = sorted[i].time - sorted[i - 1].time;
            // Between keys at 0.2 and 0.6, t = 0.3 gives f = 0.25.
            const float f = span > 0 ? (t - sorted[i - 1].time) / span : 1.0f;
            return engine::Color::lerp(sorted[i - 1].color, sorted[i].color, f);
        }
    }
    return sorted.back().color;
}
