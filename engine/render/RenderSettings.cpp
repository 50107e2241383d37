/*
 * Holds one global set of ambient, fog and sky values and fills it from a scene's JSON. apply
 * first restores the defaults, then overwrites what the JSON provides, so nothing carries over
 * from the scene before. The two read helpers fall back to the value passed in when a key is
 * missing or has the wrong type.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

// These starting values are repeated in reset(), and the two must be changed together.
Color RenderSettings::ambientLight{0.35f, 0.37f, 0.42f, 1};
bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Linear;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
float RenderSettings::fogDensity = 0.01f;
SkyMode RenderSettings::skyMode = SkyMode::Color;
Color RenderSettings::skyColor{0.19f, 0.3f, 0.47f, 1};
Color RenderSettings::skyTop{0.19f, 0.3f, 0.47f, 1};
Color RenderSettings::skyHorizon{0.6f, 0.7f, 0.8f, 1};
Color RenderSettings::skyBottom{0.3f, 0.3f, 0.3f, 1};

namespace {

// Falls back channel by channel, with alpha defaulting to 1 whatever the fallback holds: [0.2,
// "x", 0.4] over a grey of 0.5 gives 0.2, 0.5, 0.4, 1. Elements past the fourth are ignored.
Color readColor(const nlohmann::ordered_json& j, const char* key, Color fallback) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_array()) {
        return fallback;
    }
    const auto& a = j[key];
    float v[4] = {fallback.r, fallback.g, fallback.b, 1};
    for (std::size_t i = 0; i < 4 && i < a.size(); ++i) {
        if (a[i].is_number()) {
            v[i] = a[i].get<float>();
        }
    }
    return {v[0], v[1], v[2], v[3]};
}

float readFloat(const nlohmann::ordered_json& j, const char* key, float fallback) {
    if (j.is_object() && j.contains(key) && j[key].is_number()) {
        return j[key].get<float>();
    }
    return fallback;
}

} // namespace

void RenderSettings::reset() {
    ambientLight = {0.35f, 0.37f, 0.42f, 1};
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogStartDistance = 0;
    fogEndDistance = 300;
    fogDensity = 0.01f;
    skyMode = SkyMode::Color;
    skyColor = {0.19f, 0.3f, 0.47f, 1};
    skyTop = skyColor;
    skyHorizon = {0.6f, 0.7f, 0.8f, 1};
    skyBottom = {0.3f, 0.3f, 0.3f, 1};
}

void RenderSettings::apply(const nlohmann::ordered_json& settings) {
    reset();
    if (!settings.is_object()) {
        return;
    }
    ambientLight = readColor(settings, "ambient", ambientLight);
    if (settings.contains("fog") && settings["fog"].is_object()) {
        const auto& f = settings["fog"];
        // The presence of a fog object is enough to turn fog on; it takes "enabled": false to keep
        // it off.
        fog = f.value("enabled", true);
        std::string mode = f.value("mode", std::string("linear"));
        // An unrecognised mode gives linear fog.
        fogMode = mode == "exp"    ? FogMode::Exponential
                  : mode == "exp2" ? FogMode::ExponentialSquared
                                   : FogMode::Linear;
        fogColor = readColor(f, "color", fogColor);
        fogStartDistance = readFloat(f, "start", fogStartDistance);
        fogEndDistance = readFloat(f, "end", fogEndDistance);
        fogDensity = readFloat(f, "density", fogDensity);
    }
    if (settings.contains("sky") && settings["sky"].is_object()) {
        const auto& s = settings["sky"];
        // Either end colour selects the gradient, and the other keeps its default. A horizon alone
        // does not, and is then ignored.
        if (s.contains("top") || s.contains("bottom")) {
            skyMode = SkyMode::Gradient;
            skyTop = readColor(s, "top", skyTop);
            skyBottom = readColor(s, "bottom", skyBottom);
            // Read last, because its fallback is the midpoint of the final top and bottom: 0.2 and
            // 0.6 in a channel give 0.4.
            skyHorizon = readColor(s, "horizon", Color::lerp(skyTop, skyBottom, 0.5f));
        } else {
            skyMode = SkyMode::Color;
            skyColor = readColor(s, "color", skyColor);
        }
    }
}

} // namespace engine
