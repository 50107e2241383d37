/*
 * Builds a city description from a JSON resource, with empty, zero or false standing in for absent
 * keys. Load returns null for a resource that is absent or not an object, while FromJson itself
 * does not return null.
 */
#include "game/track/CityNew.h"

#include "engine/io/Resources.h"

std::unique_ptr<CityNew> CityNew::Load(const std::string& name) {
    auto json = engine::Resources::loadJson("City/" + name);
    if (!json || !json->is_object()) {
        return nullptr;
    }
    return FromJson(*json);
}

std::unique_ptr<CityNew> CityNew::FromJson(const nlohmann::ordered_json& json) {
    auto city = std::make_unique<CityNew>();
    // The fallback covers an absent key only; a key holding a value of the wrong type makes
    // value() throw.
    city->texturePath = json.value("texturePath", std::string());
    city->cityName = json.value("cityName", std::string());
    city->iconName = json.value("iconName", std::string());
    city->lockedTaskSet = json.value("lockedTaskSet", 0);
    city->sceneName = json.value("sceneName", std::string());
    city->order = json.value("order", 0);
    city->allowSnow = json.value("allowSnow", false);
    city->maxIntervalLength = json.value("maxIntervalLength", 0);
    city->minIntervalLength = json.value("minIntervalLength", 0);
    city->minLength = json.value("minLength", 0);
    // An array of any other length is ignored whole, so distort stays all zero instead of being
    // partly filled.
    if (auto it = json.find("distort"); it != json.end() && it->is_array() && it->size() == 4) {
        for (int i = 0; i < 4; ++i) {
            city->distort[i] = (*it)[static_cast<std::size_t>(i)].get<float>();
        }
    }
    if (auto it = json.find("subScenes"); it != json.end() && it->is_array()) {
        for (auto& s : *it) {
            // Entries that are not objects are dropped, which moves later sub-scenes to lower
            // indices.
            if (s.is_object()) {
                city->subScenes.push_back(SubSceneNew::FromJson(s));
            }
        }
    }
    return city;
}
