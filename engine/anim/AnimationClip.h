#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Float4.h"
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ClipProperty : std::uint8_t { Position, Rotation, Scale };

// Keyframes of positions, rotations and scales on transforms named by their path from
// the animated object ("" for the object itself, "Body/Head" for a descendant), with
// events at points of the timeline. Clips are shared, immutable data once loaded.
class AnimationClip {
public:
    // One animated property of one transform. Positions and scales use xyz; rotations
    // are quaternions stored as (x, y, z, w) and interpolated along the shortest arc.
    struct Curve {
        std::string path;
        ClipProperty property = ClipProperty::Position;
        std::vector<float> times;
        std::vector<glm::vec4> values;
        // Per rotation segment: the angle between its keys and 1 / sin of it, filled in
        // when the curve joins a clip so that sampling needs no inverse cosine.
        std::vector<glm::vec2> arcs;

        // Where a state last sampled a curve: the segment and its time span, so that the
        // next sample inside the same segment skips the search.
        struct Cursor {
            std::uint32_t index = 0;
            float start = 1;
            float end = 0;
            float invSpan = 0;
        };

        glm::vec4 sample(float time, std::uint32_t& hint) const {
            Cursor c{hint, 1, 0, 0};
            glm::vec4 v = toVec4(sample4(time, c));
            hint = c.index;
            return v;
        }
        glm::vec4 sample(float time) const {
            Cursor c;
            return toVec4(sample4(time, c));
        }
        // The same as four packed floats; inline, as it runs for every curve of every
        // playing state each frame.
        Float4 sample4(float time, Cursor& cursor) const {
            if (time >= cursor.start && time < cursor.end) {
                return between(cursor.index, (time - cursor.start) * cursor.invSpan);
            }
            return search(time, cursor);
        }

    private:
        Float4 between(std::size_t i, float s) const;
        Float4 search(float time, Cursor& cursor) const;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name) : name_(std::move(name)) {}

    // Reads the clip format:
    //   {"name":"run","length":1.0,"wrap":"Loop","frameRate":30,
    //    "curves":[{"path":"Body","property":"position","keys":[[t,x,y,z],...]},
    //              {"path":"Body","property":"rotation","keys":[[t,ex,ey,ez] or [t,qx,qy,qz,qw],...]}],
    //    "events":[{"time":0.5,"function":"OnStep","string":"","float":0,"int":0}]}
    // Rotation keys of three numbers are Euler degrees, of four a quaternion. Bad curves
    // are logged (naming `source`) and left out; nothing is returned when the document
    // is not a clip at all.
    static std::optional<AnimationClip> fromJson(const nlohmann::ordered_json& json, std::string_view source);
    // The clip of a resource, read once and shared; null (logged) when missing or bad.
    static std::shared_ptr<const AnimationClip> load(std::string_view resourcePath);
    static void clearCache();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    float length() const { return length_; }
    void setLength(float length);
    float frameRate() const { return frameRate_; }
    void setFrameRate(float fps);
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

    const std::vector<Curve>& curves() const { return curves_; }
    // Adds keys for one property of one path; the length grows to cover them.
    void addCurve(Curve curve);
    void addPositionCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys);
    void addScaleCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys);
    void addRotationCurve(std::string path, const std::vector<std::pair<float, glm::quat>>& keys);

    // Events, kept in time order.
    const std::vector<AnimationEvent>& events() const { return events_; }
    void addEvent(AnimationEvent event);

    static std::optional<WrapMode> parseWrapMode(const nlohmann::ordered_json& value);
    static const char* wrapModeName(WrapMode mode);

private:
    std::string name_;
    float length_ = 0;
    bool explicitLength_ = false;
    float frameRate_ = 30;
    WrapMode wrapMode_ = WrapMode::Default;
    std::vector<Curve> curves_;
    std::vector<AnimationEvent> events_;
};

namespace detail {
glm::vec4 slerpKeys(const glm::vec4& a, const glm::vec4& b, float s);

// sin(x) for x in [0, pi/2], the range slerp between keys on one hemisphere needs; the
// series is within 4e-6 there (far less for the small angles between keys) and much
// cheaper than the library call.
inline float sinQuarterTurn(float x) {
    float x2 = x * x;
    return x * (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
}
inline Float4 sinQuarterTurn4(Float4 x) {
    Float4 x2 = x * x;
    return x * (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
}
} // namespace detail

[[gnu::always_inline]] inline Float4 AnimationClip::Curve::between(std::size_t i, float s) const {
    const Float4 a = toFloat4(values[i]);
    const Float4 b = toFloat4(values[i + 1]);
    if (property != ClipProperty::Rotation) {
        return a + (b - a) * s;
    }
    if (arcs.size() != times.size() - 1) {
        return toFloat4(detail::slerpKeys(values[i], values[i + 1], s));
    }
    const glm::vec2 arc = arcs[i];
    if (arc.y == 0) {
        Float4 m = a + (b - a) * s;
        return m / std::sqrt(dot4(m, m));
    }
    // Both slerp factors in one packed polynomial.
    const Float4 x = Float4{(1 - s) * arc.x, s * arc.x, 0, 0};
    const Float4 sines = detail::sinQuarterTurn4(x) * arc.y;
    return a * sines[0] + b * sines[1];
}

inline Float4 AnimationClip::Curve::search(float time, Cursor& cursor) const {
    const std::size_t n = times.size();
    if (n == 0) {
        return property == ClipProperty::Rotation ? Float4{0, 0, 0, 1} : Float4{0, 0, 0, 0};
    }
    if (n == 1 || !(time > times.front())) {
        return toFloat4(values.front());
    }
    if (time >= times.back()) {
        return toFloat4(values.back());
    }
    const float* t = times.data();
    std::size_t i = cursor.index < n - 1 ? cursor.index : 0;
    if (t[i] > time) {
        i = static_cast<std::size_t>(std::upper_bound(t, t + n, time) - t) - 1;
    } else {
        while (t[i + 1] <= time) {
            ++i;
        }
    }
    const float span = t[i + 1] - t[i];
    cursor.index = static_cast<std::uint32_t>(i);
    cursor.start = t[i];
    cursor.end = t[i + 1];
    cursor.invSpan = span > 0 ? 1.0f / span : 0.0f;
    return between(i, span > 0 ? (time - t[i]) / span : 1.0f);
}

} // namespace engine
