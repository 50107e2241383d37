#pragma once

#include "game/track/SubSceneNew.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

// A city's description, a data asset at "City/" + the city's name.
class CityNew {
public:
    std::string texturePath;
    std::string cityName; // the LanguageKey name of the city's display name
    std::string iconName;
    int lockedTaskSet = 0;
    std::string sceneName;
    int order = 0;
    glm::vec4 distort{0};
    bool allowSnow = false;
    std::vector<SubSceneNew> subScenes;
    int maxIntervalLength = 0;
    int minIntervalLength = 0;
    int minLength = 0;

    // Null when the resource is missing or not a city.
    static std::unique_ptr<CityNew> Load(const std::string& name);
    static std::unique_ptr<CityNew> FromJson(const nlohmann::ordered_json& json);
};
