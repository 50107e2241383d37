/*
 * Holds the current scene lighting and pushes it outwards: a value is stored in a map and sent to
 * a shader global, and a time of day is remembered and passed to the sky manager if there is one.
 * City sets are loaded when the single instance is first made. After that, initialisation, a city
 * change or a directly set time decides what is shown.
 */
#include "game/fx/SceneEffectManager.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Shader.h"
#include "game/fx/SkyBoxManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
std::unique_ptr<SceneEffectManager>& slot() {
    static std::unique_ptr<SceneEffectManager> s;
    return s;
}

// The name is also the last part of the set's resource path, so changing it changes what is
// loaded.
const char* cityName(MapType type) {
    switch (type) {
    case MapType::NewYork:
        return "NewYork";
    case MapType::Paris:
        return "Paris";
    case MapType::Bangkok:
        return "Bangkok";
    default:
        return "General";
    }
}
} // namespace

SceneEffectManager& SceneEffectManager::Instance() {
    if (!slot()) {
        slot().reset(new SceneEffectManager());
    }
    return *slot();
}

void SceneEffectManager::ResetForTests() {
    slot().reset();
}

SceneEffectManager::SceneEffectManager() {
    LoadResource();
}

void SceneEffectManager::LoadResource() {
    for (MapType type : {MapType::NewYork, MapType::Paris, MapType::Bangkok}) {
        const std::string name = std::string("SceneSet/") + cityName(type);
        auto json = engine::Resources::loadJson(name);
        if (!json) {
            continue;
        }
        std::string error;
        if (auto set = SceneSet::fromJson(*json, &error)) {
            // Keyed by the city asked for, not by the MapType inside the set. On a repeated load,
            // a city whose set fails keeps its earlier entry.
            mapSet_[type] = *set;
        } else {
            engine::Log::warning(name + ": " + error);
        }
    }
}

void SceneEffectManager::InitSceneEffect() {
    setGlobal("NoTwistLength", 300);
    setGlobal("TwistStrengh", 0.12f);
    setGlobal("TimeOfDay", 1);
    setGlobal("BrightnessFactor", 1);
    setSky(kDay);
    initialised_ = true;
}

void SceneEffectManager::OnMapChange(MapType type) {
    auto it = mapSet_.find(type);
    if (type == MapType::General || it == mapSet_.end()) {
        return;
    }
    const SceneSet& set = it->second;
    setGlobal("BrightnessFactor", set.BrightnessFactor());
    // The shader gets the set's DayTime, while brightness and sky follow DefaultDayTime, so the
    // two can differ if the data does.
    setGlobal("TimeOfDay", set.DayTime);
    setSky(static_cast<int>(set.DefaultDayTime));
}

void SceneEffectManager::SetCurrentTime(DayTimeType time) {
    // Replaces the factor left by a city's set.
    setGlobal("BrightnessFactor", 1);
    setGlobal("TimeOfDay", time == DayTimeType::Dusk ? 2.0f : time == DayTimeType::Dark ? 3.0f : 1.0f);
    setSky(static_cast<int>(time));
}

void SceneEffectManager::SetTimeOfDay(float value) {
    // NaN or infinity is dropped before it can reach the shaders or the integer conversion.
    if (!std::isfinite(value)) {
        return;
    }
    setGlobal("TimeOfDay", value);
    // Clamped because converting a float outside int's range is undefined; the shader still gets
    // the full value. Under default rounding, 1.5 and 2.5 both become 2.
    setSky(static_cast<int>(std::nearbyint(std::clamp(value, -1000.0f, 1000.0f))));
}

void SceneEffectManager::setSky(int dayTime) {
    // Remembered even without a sky manager, so skyBox() still reports it.
    sky_ = dayTime;
    if (auto* sky = SkyBoxManager::Instance()) {
        sky->SetSkyBox(dayTime);
    }
}

void SceneEffectManager::setGlobal(const std::string& name, float value) {
    globals_[name] = value;
    // The underscore is added only for the shader; globalValue looks names up without it.
    engine::Shader::setGlobalFloat("_" + name, value);
}

float SceneEffectManager::globalValue(const std::string& name) const {
    auto it = globals_.find(name);
    return it == globals_.end() ? 0.0f : it->second;
}
