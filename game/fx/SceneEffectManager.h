#pragma once

#include "game/fx/DayTimeType.h"
#include "game/fx/SceneSet.h"
#include "game/track/MapType.h"

#include <map>
#include <string>

// The scene-wide shader values (the track's bend, time of day, brightness) and the sky:
// neutral at start-up and back in the menu, and each city's own lighting set when the run
// enters it. The values go to the shaders as globals ("_TimeOfDay"); the sky to the sky
// manager when the scene has one.
class SceneEffectManager {
public:
    static SceneEffectManager& Instance();
    static void ResetForTests();

    // Neutral values and the day sky; also points the track's city changes here.
    void InitSceneEffect();
    // A city's set: its brightness, time of day and sky; nothing for General or a city
    // without a set.
    void OnMapChange(MapType type);
    void SetCurrentTime(DayTimeType time);
    // Reads "SceneSet/<City>" for every city; a missing or malformed set is skipped.
    void LoadResource();
    // The global time of day, and the sky of that time rounded to a whole one (halves to
    // even): what the debug day slider moves.
    void SetTimeOfDay(float value);

    // A global by its name without the leading underscore ("TimeOfDay"); 0 when unset.
    float globalValue(const std::string& name) const;
    // The last time of day given to the sky.
    int skyBox() const { return sky_; }
    bool initialised() const { return initialised_; }
    const std::map<MapType, SceneSet>& MapSet() const { return mapSet_; }

    static constexpr int kDay = static_cast<int>(DayTimeType::Day);

private:
    SceneEffectManager();
    void setGlobal(const std::string& name, float value);
    void setSky(int dayTime);

    std::map<MapType, SceneSet> mapSet_;
    std::map<std::string, float> globals_;
    int sky_ = kDay;
    bool initialised_ = false;
};
