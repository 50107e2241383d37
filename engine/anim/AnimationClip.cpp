/*
 * Turns clip documents, and keys built in code, into the sorted curve data that sampling relies
 * on, and keeps loaded clips for reuse. load looks in the cache, reads the JSON on a miss and
 * hands it to fromJson, which adds curves and events one by one. Both ways of building a clip meet
 * in addCurve, so normaliseKeys runs before a curve is stored. Without an explicit length the clip
 * grows to its latest key or event; once setLength has run, adding no longer changes it.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/ClipTime.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <numeric>

namespace engine {

namespace {

// glm's quaternion constructor takes w first while curve values keep it last, so passing the
// components in stored order would scramble the rotation.
glm::quat toQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 fromQuat(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // tolower is undefined for negative values, which a plain char above 127 can be, hence the
        // cast through unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<ClipProperty> parseProperty(const std::string& name) {
    std::string n = lowered(name);
    if (n == "position" || n == "localposition") {
        return ClipProperty::Position;
    }
    if (n == "rotation" || n == "localrotation") {
        return ClipProperty::Rotation;
    }
    if (n == "scale" || n == "localscale") {
        return ClipProperty::Scale;
    }
    return std::nullopt;
}

// The type check comes first because get<double> throws on a string or a list.
bool finiteNumber(const nlohmann::ordered_json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// Sorts keys by time, keeps the last of keys sharing a time, and puts consecutive
// rotations on the same hemisphere so that each segment turns the short way.
void normaliseKeys(AnimationClip::Curve& curve) {
    // Sorting indices rather than the keys keeps times and values paired. values is read at
    // positions taken from times, so both must have the same length on entry.
    std::vector<std::size_t> order(curve.times.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return curve.times[a] < curve.times[b]; });
    std::vector<float> times;
    std::vector<glm::vec4> values;
    for (std::size_t i : order) {
        // The stable sort leaves equal times in the order they were added, so overwriting keeps
        // the latest: times 0, 1, 1 with values A, B, C become 0, 1 with A, C.
        if (!times.empty() && times.back() == curve.times[i]) {
            values.back() = curve.values[i];
            continue;
        }
        times.push_back(curve.times[i]);
        values.push_back(curve.values[i]);
    }
    if (curve.property == ClipProperty::Rotation) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = fromQuat(glm::normalize(toQuat(values[i])));
            // q and -q are the same rotation. The comparison uses the previous key after its own
            // flip, so the walk has to go forwards.
            if (i > 0 && glm::dot(values[i], values[i - 1]) < 0) {
                values[i] = -values[i];
            }
        }
    }
    curve.times = std::move(times);
    curve.values = std::move(values);
    // One entry per segment, so n keys give n - 1 arcs; between falls back to slerpKeys when the
    // counts differ. A zero second component tells it to blend straight and renormalise.
    curve.arcs.clear();
    if (curve.property == ClipProperty::Rotation) {
        for (std::size_t i = 0; i + 1 < curve.values.size(); ++i) {
            // Rounding can push the dot product of unit quaternions just past 1, where acos gives
            // NaN. After the flips it is not negative, so the angle stays within the quarter turn
            // the sine series accepts. Rotations 90 degrees apart give a dot of 0.707, an angle of
            // 0.785 and a factor of 1.414.
            float cosine = std::clamp(glm::dot(curve.values[i], curve.values[i + 1]), -1.0f, 1.0f);
            float angle = std::acos(cosine);
            float s = std::sin(angle);
            // Nearly equal keys: a straight blend is exact enough and avoids dividing by ~0.
            curve.arcs.emplace_back(angle, s > 1e-4f ? 1.0f / s : 0.0f);
        }
    }
}

// A single bad key drops the whole curve. index is the curve's position in the document's list,
// used for the log.
std::optional<AnimationClip::Curve> readCurve(const nlohmann::ordered_json& json, std::string_view source,
                                              std::size_t index) {
    auto fail = [&](std::string_view why) {
        Log::error(Log::format(source, ": curve ", index, ": ", why));
        return std::nullopt;
    };
    if (!json.is_object()) {
        return fail("not an object");
    }
    AnimationClip::Curve curve;
    // operator[] on a const JSON object requires the key to exist, so contains guards the lookup.
    // Without a path the curve keeps the empty one, the animated object itself.
    if (json.contains("path")) {
        if (!json["path"].is_string()) {
            return fail("path is not a text");
        }
        curve.path = json["path"].get<std::string>();
    }
    auto property = json.contains("property") && json["property"].is_string()
                        ? parseProperty(json["property"].get<std::string>())
                        : std::nullopt;
    if (!property) {
        return fail("property must be position, rotation or scale");
    }
    curve.property = *property;
    const auto* keys = json.contains("keys") ? &json["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty()) {
        return fail("keys must be a non-empty list");
    }
    for (const auto& key : *keys) {
        // Five entries are a time and a quaternion, accepted for rotations alone; a rotation key
        // with four is read as Euler angles.
        bool quaternion = curve.property == ClipProperty::Rotation && key.is_array() && key.size() == 5;
        if (!key.is_array() || (key.size() != 4 && !quaternion) ||
            !std::all_of(key.begin(), key.end(), finiteNumber)) {
            return fail("a key must be [time, x, y, z] (rotation also [time, x, y, z, w])");
        }
        float t = ClipTime::narrow(key[0].get<double>());
        if (t < 0) {
            return fail("key times must not be negative");
        }
        glm::vec3 xyz(ClipTime::narrow(key[1].get<double>()), ClipTime::narrow(key[2].get<double>()),
                      ClipTime::narrow(key[3].get<double>()));
        glm::vec4 value(xyz, 0);
        if (curve.property == ClipProperty::Rotation) {
            glm::quat q = quaternion ? glm::quat(ClipTime::narrow(key[4].get<double>()), xyz.x, xyz.y, xyz.z)
                                     : Transform::euler(xyz);
            // This is the squared length, so quaternions shorter than about 1e-6, such as [t, 0,
            // 0, 0, 0], are refused: they cannot be scaled to a meaningful unit rotation.
            if (glm::dot(q, q) < 1e-12f) {
                return fail("a rotation key has no direction");
            }
            value = fromQuat(q);
        }
        curve.times.push_back(t);
        curve.values.push_back(value);
    }
    normaliseKeys(curve);
    return curve;
}

std::optional<AnimationEvent> readEvent(const nlohmann::ordered_json& json, std::string_view source,
                                        std::size_t index) {
    if (!json.is_object() || !json.contains("time") || !finiteNumber(json["time"]) ||
        ClipTime::narrow(json["time"].get<double>()) < 0 || !json.contains("function") ||
        !json["function"].is_string() || json["function"].get<std::string>().empty()) {
        Log::error(Log::format(source, ": event ", index, ": needs a time (0 or more) and a function name"));
        return std::nullopt;
    }
    AnimationEvent e;
    e.time = ClipTime::narrow(json["time"].get<double>());
    e.functionName = json["function"].get<std::string>();
    // The parameters are optional: one that is absent or of the wrong type keeps the event's
    // default, without a log line.
    if (json.contains("string") && json["string"].is_string()) {
        e.stringParameter = json["string"].get<std::string>();
    }
    if (json.contains("float") && finiteNumber(json["float"])) {
        e.floatParameter = ClipTime::narrow(json["float"].get<double>());
    }
    if (json.contains("int") && json["int"].is_number_integer()) {
        auto v = json["int"].get<std::int64_t>();
        // Clamping turns 3000000000 into 2147483647 instead of letting the cast wrap it.
        e.intParameter = static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    }
    return e;
}

// Keeps everything after the last slash, extension included: "anim/run.json" gives "run.json". A
// path without a slash comes back whole.
std::string stem(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

// Serves between when a curve's arcs do not match its keys, as for one sampled before it joined a
// clip.
glm::vec4 detail::slerpKeys(const glm::vec4& a, const glm::vec4& b, float s) {
    return fromQuat(glm::slerp(toQuat(a), toQuat(b), s));
}

std::optional<AnimationClip> AnimationClip::fromJson(const nlohmann::ordered_json& json,
                                                     std::string_view source) {
    if (!json.is_object()) {
        Log::error(Log::format(source, ": a clip must be a JSON object"));
        return std::nullopt;
    }
    AnimationClip clip(json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>()
                                                                         : stem(source));
    if (json.contains("frameRate") && finiteNumber(json["frameRate"])) {
        // setFrameRate ignores zero and negative rates, so such a document keeps the default of
        // 30.
        clip.setFrameRate(ClipTime::narrow(json["frameRate"].get<double>()));
    }
    if (json.contains("wrap")) {
        // An unknown mode is logged but does not reject the clip, which stays at
        // WrapMode::Default.
        if (auto mode = parseWrapMode(json["wrap"])) {
            clip.wrapMode_ = *mode;
        } else {
            Log::error(Log::format(source, ": unknown wrap mode ", json["wrap"].dump()));
        }
    }
    if (json.contains("curves") && json["curves"].is_array()) {
        for (std::size_t i = 0; i < json["curves"].size(); ++i) {
            if (auto curve = readCurve(json["curves"][i], source, i)) {
                clip.addCurve(std::move(*curve));
            }
        }
    }
    if (json.contains("events") && json["events"].is_array()) {
        for (std::size_t i = 0; i < json["events"].size(); ++i) {
            if (auto e = readEvent(json["events"][i], source, i)) {
                clip.addEvent(std::move(*e));
            }
        }
    }
    // A stated length wins over the keys, even a shorter one: with keys up to 2.0 and a length of
    // 1.0 the clip lasts 1 second.
    if (json.contains("length")) {
        if (finiteNumber(json["length"]) && ClipTime::narrow(json["length"].get<double>()) >= 0) {
            clip.setLength(ClipTime::narrow(json["length"].get<double>()));
        } else {
            Log::error(Log::format(source, ": length must be a number of seconds, 0 or more"));
        }
    }
    return clip;
}

namespace {
std::map<std::string, std::shared_ptr<const AnimationClip>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    // The static initialiser registers the map with Resources once, on the first call; the comma
    // expression just supplies a value to store. clips is declared first so that it exists when it
    // is handed over.
    static const bool sweepAdded = (Resources::addUnsharedSweep(clips), true);
    (void)sweepAdded;
    return clips;
}
} // namespace

std::shared_ptr<const AnimationClip> AnimationClip::load(std::string_view resourcePath) {
    // Paths differing only in case share an entry, while the resource is looked up with the
    // spelling given.
    std::string key = lowered(resourcePath);
    if (auto it = cache().find(key); it != cache().end()) {
        return it->second;
    }
    std::shared_ptr<const AnimationClip> clip;
    if (auto json = Resources::loadJson(resourcePath)) {
        if (auto parsed = fromJson(*json, resourcePath)) {
            clip = std::make_shared<const AnimationClip>(std::move(*parsed));
        }
    } else {
        Log::error(Log::format("animation clip not found: ", resourcePath));
    }
    // Misses are remembered too, so a missing clip is reported once and not searched for every frame.
    cache().emplace(key, clip);
    return clip;
}

// Clips still held elsewhere live on through their shared_ptr, and a later load creates a new
// object beside them. Remembered misses go too, so those paths are tried again.
void AnimationClip::clearCache() {
    cache().clear();
}

void AnimationClip::setLength(float length) {
    // NaN, infinity and negative values become 0, and that 0 still counts as explicit.
    length_ = std::isfinite(length) && length > 0 ? length : 0;
    explicitLength_ = true;
}

void AnimationClip::setFrameRate(float fps) {
    if (std::isfinite(fps) && fps > 0) {
        frameRate_ = fps;
    }
}

void AnimationClip::addCurve(Curve curve) {
    // normaliseKeys needs paired entries, so the surplus is cut first: 3 times with 2 values leave
    // 2 keys.
    if (curve.times.size() != curve.values.size()) {
        curve.times.resize(std::min(curve.times.size(), curve.values.size()));
        curve.values.resize(curve.times.size());
    }
    normaliseKeys(curve);
    // back() is the latest time once the keys are sorted, so this has to follow normaliseKeys.
    if (!explicitLength_ && !curve.times.empty()) {
        length_ = std::max(length_, curve.times.back());
    }
    // A curve for a path and property already present is added beside the old one, not put in its
    // place.
    curves_.push_back(std::move(curve));
}

void AnimationClip::addPositionCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys) {
    Curve c{std::move(path), ClipProperty::Position, {}, {}, {}};
    for (auto& [t, v] : keys) {
        c.times.push_back(t);
        c.values.emplace_back(v, 0);
    }
    addCurve(std::move(c));
}

void AnimationClip::addScaleCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys) {
    Curve c{std::move(path), ClipProperty::Scale, {}, {}, {}};
    for (auto& [t, v] : keys) {
        c.times.push_back(t);
        c.values.emplace_back(v, 0);
    }
    addCurve(std::move(c));
}

// The quaternions need not be unit length or share a hemisphere, as addCurve takes care of both.
void AnimationClip::addRotationCurve(std::string path, const std::vector<std::pair<float, glm::quat>>& keys) {
    Curve c{std::move(path), ClipProperty::Rotation, {}, {}, {}};
    for (auto& [t, q] : keys) {
        c.times.push_back(t);
        c.values.push_back(fromQuat(q));
    }
    addCurve(std::move(c));
}

void AnimationClip::addEvent(AnimationEvent event) {
    // upper_bound finds the place after events of the same time, so those keep the order in which
    // they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    if (!explicitLength_) {
        length_ = std::max(length_, events_.back().time);
    }
}

// Names match in any case. A number written as 2.0 is a float to the JSON library and gives
// nullopt, which leaves the fallback to the caller.
std::optional<WrapMode> AnimationClip::parseWrapMode(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        switch (value.get<int>()) {
        case 0:
            return WrapMode::Default;
        case 1:
            return WrapMode::Once;
        case 2:
            return WrapMode::Loop;
        case 4:
            return WrapMode::PingPong;
        case 8:
            return WrapMode::ClampForever;
        default:
            return std::nullopt;
        }
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    std::string n = lowered(value.get<std::string>());
    if (n == "default") {
        return WrapMode::Default;
    }
    if (n == "once" || n == "clamp") {
        return WrapMode::Once;
    }
    if (n == "loop") {
        return WrapMode::Loop;
    }
    if (n == "pingpong") {
        return WrapMode::PingPong;
    }
    if (n == "clampforever") {
        return WrapMode::ClampForever;
    }
    return std::nullopt;
}

// Apart from case, these are names parseWrapMode reads, so a written mode reads back as the same
// value; keep the two in step.
const char* AnimationClip::wrapModeName(WrapMode mode) {
    switch (mode) {
    case WrapMode::Once:
        return "Once";
    case WrapMode::Loop:
        return "Loop";
    case WrapMode::PingPong:
        return "PingPong";
    case WrapMode::ClampForever:
        return "ClampForever";
    default:
        return "Default";
    }
}

} // namespace engine
