#pragma once

#include "engine/core/Color.h"

#include <nlohmann/json.hpp>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class SkyMode { Color, Gradient };

// Ambient light, fog and sky of what is drawn. Taken from a scene's settings
// ({"ambient", "fog": {"enabled","mode","color","start","end","density"},
// "sky": {"color"} or {"top","horizon","bottom"}}) when that scene becomes active;
// code may change them at any time after.
class RenderSettings {
public:
    static Color ambientLight;
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogStartDistance;
    static float fogEndDistance;
    static float fogDensity;
    static SkyMode skyMode;
    static Color skyColor;
    static Color skyTop;
    static Color skyHorizon;
    static Color skyBottom;

    static void reset();
    // Applies what the settings name; values they leave out are reset to defaults.
    static void apply(const nlohmann::ordered_json& settings);
};

} // namespace engine
