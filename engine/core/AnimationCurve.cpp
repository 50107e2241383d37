/*
 * Evaluates a curve through keyframes that are kept sorted by time, an order the binary searches
 * in addKey() and evaluate() depend on. evaluate() first maps the requested time into the range of
 * the keys according to the wrap modes, then blends the two surrounding keys with a cubic that
 * honours their tangents.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys without a finite time have no place on the timeline and would break the ordering.
    std::erase_if(keys_, [](const Keyframe& k) { return !std::isfinite(k.time); });
    // The stable sort keeps keys with equal times in the order they were given.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Both inner tangents equal the slope, which makes the cubic a straight line: from (0, 0) to (2,
// 10) the slope is 5. Equal times would divide by zero, so they get a slope of 0.
AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

// Returns the index of the new key, or -1 when its time is not finite or is already taken.
int AnimationCurve::addKey(Keyframe key) {
    if (!std::isfinite(key.time)) {
        return -1;
    }
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        return -1;
    }
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::removeKey(int index) {
    if (index >= 0 && index < static_cast<int>(keys_.size())) {
        keys_.erase(keys_.begin() + index);
    }
}

// Needs at least one key.
float AnimationCurve::wrapTime(float time) const {
    float start = keys_.front().time;
    float end = keys_.back().time;
    float span = end - start;
    if (span <= 0) {
        return start;
    }
    // Infinity would turn into NaN in the looping arithmetic below.
    if (std::isinf(time)) {
        return std::clamp(time, start, end);
    }
    WrapMode mode = time < start ? preWrapMode : (time > end ? postWrapMode : WrapMode::ClampForever);
    switch (mode) {
    case WrapMode::Loop:
        // With keys from 0 to 2, time 5 maps to 1 and time -0.5 maps to 1.5, as floor() rounds
        // down.
        return start + (time - start - std::floor((time - start) / span) * span);
    case WrapMode::PingPong: {
        // One cycle runs there and back: with keys from 0 to 2, time 3 is on the way back and maps
        // to 1.
        float cycle = std::fmod(std::fabs(time - start), 2 * span);
        return start + (cycle <= span ? cycle : 2 * span - cycle);
    }
    default:
        return std::clamp(time, start, end);
    }
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    if (keys_.size() == 1) {
        return keys_.front().value;
    }
    if (std::isnan(time)) {
        return keys_.front().value;
    }
    float t = wrapTime(time);
    // Finds the first key strictly after t, so a time equal to the last key's yields end() and
    // that key's value.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys_.begin()) {
        return keys_.front().value;
    }
    if (next == keys_.end()) {
        return keys_.back().value;
    }
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    if (dt <= 0) {
        return b.value;
    }
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value; // stepped key
    }
    float s = (t - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. Halfway the weights
    // are 0.5, 0.125, 0.5 and -0.125; flat tangents between 0 and 10 then give 5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Values are compared exactly, so a key holding NaN makes a curve unequal even to itself.
bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    if (a.preWrapMode != b.preWrapMode || a.postWrapMode != b.postWrapMode ||
        a.keys_.size() != b.keys_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.keys_.size(); ++i) {
        const auto& x = a.keys_[i];
        const auto& y = b.keys_[i];
        if (x.time != y.time || x.value != y.value || x.inTangent != y.inTangent ||
            x.outTangent != y.outTangent) {
            return false;
        }
    }
    return true;
}

} // namespace engine
