#include "game/fx/SceneEffectManager.h"

#include <cmath>

SceneEffectManager& SceneEffectManager::Instance() {
    static SceneEffectManager manager;
    return manager;
}

void SceneEffectManager::InitSceneEffect() {
    setGlobal("NoTwistLength", 300);
    setGlobal("TwistStrengh", 0.12f);
    setGlobal("TimeOfDay", 1);
    setGlobal("BrightnessFactor", 1);
    sky_ = kDay;
    initialised_ = true;
}

void SceneEffectManager::setGlobal(const std::string& name, float value) {
    globals_[name] = value;
}

float SceneEffectManager::globalValue(const std::string& name) const {
    auto it = globals_.find(name);
    return it == globals_.end() ? 0.0f : it->second;
}

void SceneEffectManager::SetTimeOfDay(float value) {
    setGlobal("TimeOfDay", value);
    sky_ = static_cast<int>(std::nearbyint(value));
}
