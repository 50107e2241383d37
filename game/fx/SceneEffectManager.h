#pragma once

#include <map>
#include <string>

// Scene-wide effect values (the track's bend, time of day, brightness) and the sky.
class SceneEffectManager {
public:
    static SceneEffectManager& Instance();
    void InitSceneEffect();
    // The global time of day, and the sky of that time rounded to a whole one (halves
    // to even).
    void SetTimeOfDay(float value);
    float globalValue(const std::string& name) const;
    int skyBox() const { return sky_; }
    bool initialised() const { return initialised_; }

    static constexpr int kDay = 0;

private:
    void setGlobal(const std::string& name, float value);
    std::map<std::string, float> globals_;
    int sky_ = kDay;
    bool initialised_ = false;
};
