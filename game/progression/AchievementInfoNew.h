#pragma once

#include "game/progression/RewardTypeNew.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The reward of one achievement.
struct AchievementInfoNew {
    std::string icon;
    RewardTypeNew rewardType = RewardTypeNew::notset;
    int rewardAmount = 0;

    // Overwrites the fields the JSON object names; the others keep their values. Throws
    // on JSON that does not parse or a field of the wrong kind.
    void Parse(std::string_view json);
    nlohmann::ordered_json ToJson() const;
};
