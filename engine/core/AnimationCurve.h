#pragma once

#include <vector>

namespace engine {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve of Hermite segments between keys, evaluated at any time with the wrap
// modes applied before the first key and after the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float t0, float t1, float value);

    float evaluate(float time) const;
    // Inserts a key in time order; returns its index, or -1 if a key already has that time.
    int addKey(Keyframe key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value, 0, 0}); }
    void removeKey(int index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

private:
    float wrapTime(float time) const;
    std::vector<Keyframe> keys_;
};

} // namespace engine
