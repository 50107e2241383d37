#pragma once

#include "engine/anim/AnimationEvent.h"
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

        // `hint` remembers the last segment so that playback moving forward stays cheap.
        // Inline: it runs for every curve of every playing state each frame.
        glm::vec4 sample(float time, std::uint32_t& hint) const;
        glm::vec4 sample(float time) const {
            std::uint32_t hint = 0;
            return sample(time, hint);
        }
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
} // namespace detail

inline glm::vec4 AnimationClip::Curve::sample(float time, std::uint32_t& hint) const {
    const std::size_t n = times.size();
    if (n == 0) {
        return property == ClipProperty::Rotation ? glm::vec4(0, 0, 0, 1) : glm::vec4(0);
    }
    if (n == 1 || !(time > times.front())) {
        return values.front();
    }
    if (time >= times.back()) {
        return values.back();
    }
    std::size_t i = hint < n - 1 ? hint : 0;
    if (times[i] > time) {
        i = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    } else {
        while (times[i + 1] <= time) {
            ++i;
        }
    }
    hint = static_cast<std::uint32_t>(i);
    float span = times[i + 1] - times[i];
    float s = span > 0 ? (time - times[i]) / span : 1.0f;
    if (property == ClipProperty::Rotation) {
        if (arcs.size() + 1 != n) {
            return detail::slerpKeys(values[i], values[i + 1], s);
        }
        const glm::vec2 arc = arcs[i];
        if (arc.y == 0) {
            return glm::normalize(glm::mix(values[i], values[i + 1], s));
        }
        return (values[i] * std::sin((1 - s) * arc.x) + values[i + 1] * std::sin(s * arc.x)) * arc.y;
    }
    return glm::mix(values[i], values[i + 1], s);
}

} // namespace engine
