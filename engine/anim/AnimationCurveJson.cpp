#include "engine/anim/AnimationCurveJson.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

std::optional<float> readTangent(const nlohmann::ordered_json& v) {
    if (v.is_number() && std::isfinite(v.get<double>())) {
        return v.get<float>();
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

nlohmann::ordered_json writeTangent(float t) {
    if (std::isinf(t)) {
        return t > 0 ? "inf" : "-inf";
    }
    return std::isnan(t) ? 0.0f : t;
}

} // namespace

std::optional<AnimationCurve> AnimationCurveJson::fromJson(const nlohmann::ordered_json& json,
                                                           std::string_view source) {
    auto fail = [&](std::string_view why) {
        Log::error(Log::format(source, ": ", why));
        return std::nullopt;
    };
    if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array()) {
        return fail("a curve needs a list of keys");
    }
    std::vector<Keyframe> keys;
    for (const auto& k : json["keys"]) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) || !k[0].is_number() || !k[1].is_number() ||
            !std::isfinite(k[0].get<double>()) || !std::isfinite(k[1].get<double>())) {
            return fail("a key must be [time, value] or [time, value, inTangent, outTangent]");
        }
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            auto in = readTangent(k[2]);
            auto out = readTangent(k[3]);
            if (!in || !out) {
                return fail("a tangent must be a number or \"inf\"");
            }
            key.inTangent = *in;
            key.outTangent = *out;
        }
        keys.push_back(key);
    }
    AnimationCurve curve(std::move(keys));
    for (auto [field, mode] :
         {std::pair{"pre", &curve.preWrapMode}, std::pair{"post", &curve.postWrapMode}}) {
        if (!json.contains(field)) {
            continue;
        }
        auto parsed = AnimationClip::parseWrapMode(json[field]);
        if (!parsed) {
            return fail(std::string("unknown wrap mode in ") + field);
        }
        // A curve has no "default" of its own to fall back on; it holds its end keys.
        *mode = *parsed == WrapMode::Default ? WrapMode::ClampForever : *parsed;
    }
    return curve;
}

nlohmann::ordered_json AnimationCurveJson::toJson(const AnimationCurve& curve) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const auto& k : curve.keys()) {
        keys.push_back({k.time, k.value, writeTangent(k.inTangent), writeTangent(k.outTangent)});
    }
    return {{"keys", std::move(keys)},
            {"pre", AnimationClip::wrapModeName(curve.preWrapMode)},
            {"post", AnimationClip::wrapModeName(curve.postWrapMode)}};
}

} // namespace engine
