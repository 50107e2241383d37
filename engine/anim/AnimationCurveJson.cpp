/*
 * Converts animation curves to and from JSON, carrying infinite tangents as text on the way.
 * Reading swaps those texts for float infinities in a copy and passes it to
 * JsonFieldReader::parseCurve; writing turns infinities back into text, so the two directions must
 * agree on the spellings.
 */
#include "engine/anim/AnimationCurveJson.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipTime.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// The spellings are matched exactly, case included. Other text gives nullopt, and fromJson then
// leaves the entry as it was for parseCurve to judge.
std::optional<float> readTangent(const nlohmann::ordered_json& v) {
    if (v.is_number() && std::isfinite(v.get<double>())) {
        return ClipTime::narrow(v.get<double>());
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "inf" || s == "+inf" || s == "Infinity") {
            return std::numeric_limits<float>::infinity();
        }
        if (s == "-inf" || s == "-Infinity") {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return std::nullopt;
}

// JSON has no NaN either, so a NaN tangent is written as a flat 0.
nlohmann::ordered_json writeTangent(float t) {
    if (std::isinf(t)) {
        return t > 0 ? "inf" : "-inf";
    }
    return std::isnan(t) ? 0.0f : t;
}

} // namespace

std::optional<AnimationCurve> AnimationCurveJson::fromJson(const nlohmann::ordered_json& json,
                                                           std::string_view source) {
    // The field reader owns the curve format; this only adds the "inf" spelling of
    // stepped tangents, which plain JSON numbers cannot carry.
    nlohmann::ordered_json copy = json;
    auto* keys =
        copy.is_object() && copy.contains("keys") ? &copy["keys"] : (copy.is_array() ? &copy : nullptr);
    if (keys && keys->is_array()) {
        for (auto& k : *keys) {
            // Tangents sit at indices 2 and 3 of a four-entry key: [0.5, 1, "inf", 0] gets a float
            // infinity at index 2. Shorter keys and numeric tangents pass through untouched.
            for (std::size_t i = 2; k.is_array() && k.size() == 4 && i < 4; ++i) {
                if (auto t = readTangent(k[i]); t && k[i].is_string()) {
                    k[i] = *t;
                }
            }
        }
    }
    AnimationCurve curve;
    if (!JsonFieldReader::parseCurve(copy, curve)) {
        Log::error(Log::format(source, ": expected a curve: {\"keys\": [[time, value(, in, out)], ...]}"));
        return std::nullopt;
    }
    return curve;
}

nlohmann::ordered_json AnimationCurveJson::toJson(const AnimationCurve& curve) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const auto& k : curve.keys()) {
        // Both tangents are written for every key, giving the four-entry form in which fromJson
        // looks for infinities.
        keys.push_back({k.time, k.value, writeTangent(k.inTangent), writeTangent(k.outTangent)});
    }
    return {{"keys", std::move(keys)},
            {"pre", AnimationClip::wrapModeName(curve.preWrapMode)},
            {"post", AnimationClip::wrapModeName(curve.postWrapMode)}};
}

} // namespace engine
