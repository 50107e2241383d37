#pragma once

#include "game/fx/DayTimeType.h"
#include "game/track/MapType.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// One city's lighting: its time of day, the value the shaders get for it, and the
// brightness factor of each time of day. Read from "SceneSet/<City>".
struct SceneSet {
    MapType mapType = MapType::General;
    DayTimeType DefaultDayTime = DayTimeType::Day;
    float DayTime = 1;
    float DayBrightnessFactor = 1;
    float DuskBrightnessFactor = 1;
    float DarkBrightnessFactor = 1;

    // Nothing (and the reason in `error`) when a field is missing or of the wrong kind.
    static std::optional<SceneSet> fromJson(const nlohmann::ordered_json& json, std::string* error = nullptr);
    // The factor of the set's own time of day (Day for a value that is neither Dusk nor Dark).
    float BrightnessFactor() const;
};
