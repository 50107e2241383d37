#pragma once

#include "game/progression/RewardTypeNew.h"

#include <array>
#include <functional>
#include <string>

// What the free-reward popup shows and, when payReward is set, pays.
struct FreeRewardPopupDataNew {
    std::function<void()> getCallback;
    std::string popupDescription;
    bool payReward = false;
    int num = 0;
    RewardTypeNew rewardType = RewardTypeNew::notset;
    std::array<float, 3> targetPosition{};
};
