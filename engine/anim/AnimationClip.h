#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/core/AnimationCurve.h"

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

        // `hint` remembers the last segment so that playback moving forward stays cheap.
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

} // namespace engine
