/*
 * Builds a lighting set from JSON, refusing it whole at the first missing or invalid field, and
 * picks the brightness that suits its default time of day. An error text is written only if the
 * caller passed a string for it, which stays untouched on success.
 */
#include "game/fx/SceneSet.h"

#include <algorithm>
#include <cmath>

namespace {
// On failure, out keeps its old value and the error names the key.
bool number(const nlohmann::ordered_json& json, const char* key, float& out, std::string* error) {
    if (!json.contains(key) || !json[key].is_number() || !std::isfinite(json[key].get<double>())) {
        if (error) {
            *error = std::string("\"") + key + "\" must be a number";
        }
        return false;
    }
    out = json[key].get<float>();
    return true;
}
} // namespace

std::optional<SceneSet> SceneSet::fromJson(const nlohmann::ordered_json& json, std::string* error) {
    if (!json.is_object()) {
        if (error) {
            *error = "a scene set is an object";
        }
        return std::nullopt;
    }
    SceneSet set;
    float mapType = 0, dayTime = 1;
    // The chain stops at the first bad field, so the error describes that one alone. All six
    // fields are required, whatever defaults the members have.
    if (!number(json, "MapType", mapType, error) || !number(json, "DefaultDayTime", dayTime, error) ||
        !number(json, "DayTime", set.DayTime, error) ||
        !number(json, "DayBrightnessFactor", set.DayBrightnessFactor, error) ||
        !number(json, "DuskBrightnessFactor", set.DuskBrightnessFactor, error) ||
        !number(json, "DarkBrightnessFactor", set.DarkBrightnessFactor, error)) {
        return std::nullopt;
    }
    // Checked before the cast, so that only 0 to 3 reach the enum. A fraction is then cut off: 2.7
    // becomes 2, while 3.5 is refused here.
    if (mapType < 0 || mapType > 3) {
        if (error) {
            *error = "\"MapType\" is 0 to 3";
        }
        return std::nullopt;
    }
    set.mapType = static_cast<MapType>(static_cast<int>(mapType));
    // Kept as given: a value other than Dusk or Dark is shown as Day.
    set.DefaultDayTime = static_cast<DayTimeType>(static_cast<int>(std::clamp(dayTime, -1000.0f, 1000.0f)));
    return set;
}

// A DefaultDayTime outside the named values gets the day factor.
float SceneSet::BrightnessFactor() const {
    switch (DefaultDayTime) {
    case DayTimeType::Dark:
        return DarkBrightnessFactor;
    case DayTimeType::Dusk:
        return DuskBrightnessFactor;
    default:
        return DayBrightnessFactor;
    }
}
