/*
 * Describes one reward entry as serialized data; an entry whose rewardType is never filled stays
 * Notset, which UpdateRewardManagerNew::GetReward pays nothing for.
 */
#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>

// GetReward compares these by value, so a payable kind has to stay at or below ChestNew.
enum class UpdateRewardTypeNew {
    Coins = 0,
    Keys = 1,
    HeadSprint = 2,
    ScoreBooster = 3,
    HelmetNew = 4,
    ChestNew = 5,
    LeeToken = 6,
    TurtlefokToken = 7,
    Notset = 8,
};

// One entry of the app-update reward list.
struct UpdateRewardNew {
    std::string color;
    UpdateRewardTypeNew rewardType = UpdateRewardTypeNew::Notset;
    std::string icon;
    std::string description;
    int number = 0;

    void fields(engine::FieldVisitor& v) {
        v("color", color);
        v("rewardType", rewardType);
        v("icon", icon);
        v("description", description);
        v("number", number);
    }
};
