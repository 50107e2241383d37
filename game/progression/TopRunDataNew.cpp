/*
 * Converts the player's leaderboard record to JSON text and back, and gives a new record a random
 * name. ToJson() and Parse() share the same six keys, so a renamed key must change in both.
 */
#include "game/progression/TopRunDataNew.h"

#include "engine/core/Random.h"

#include <nlohmann/json.hpp>

// Four digits followed by two, for example "Player" + "1234" + "56".
TopRunDataNew::TopRunDataNew()
    : playerName("Player" + std::to_string(engine::Random::range(1000, 9999)) +
                 std::to_string(engine::Random::range(10, 99))) {}

std::string TopRunDataNew::ToJson() const {
    // The ordered variant writes keys in the order they are assigned below.
    nlohmann::ordered_json j;
    j["playerName"] = playerName;
    j["country"] = country;
    j["hasGoldMedal"] = hasGoldMedal;
    j["hasSliverMedal"] = hasSliverMedal;
    j["hasBronzeMedal"] = hasBronzeMedal;
    j["weekstring"] = weekstring;
    return j.dump();
}

bool TopRunDataNew::Parse(std::string_view json) {
    // With exceptions off, malformed text yields a discarded value, which the is_object() test
    // refuses along with arrays and plain values.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) {
        return false;
    }
    // Fields are read into a copy, so a value of the wrong type halfway through leaves this object
    // unchanged.
    TopRunDataNew copy = *this;
    try {
        // An absent key keeps the field's present value.
        auto take = [&doc](const char* key, auto& field) {
            auto it = doc.find(key);
            if (it != doc.end()) {
                it->get_to(field);
            }
        };
        take("playerName", copy.playerName);
        take("country", copy.country);
        take("hasGoldMedal", copy.hasGoldMedal);
        take("hasSliverMedal", copy.hasSliverMedal);
        take("hasBronzeMedal", copy.hasBronzeMedal);
        take("weekstring", copy.weekstring);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    *this = copy;
    return true;
}
