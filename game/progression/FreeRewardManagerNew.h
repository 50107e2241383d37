#pragma once

#include "game/progression/DailyLandingAwardNew.h"

#include <functional>
#include <memory>

// Minimal free-reward popup data: keeps the award handed over for the popup. The
// progression subsystem's manager, which builds the reward and pushes the popup,
// replaces it.
class FreeRewardManagerNew {
public:
    static FreeRewardManagerNew& Instance();
    static void ResetInstance();

    void SetFreeRewardType(const DailyLandingAwardNew& award, float x, float y, float z,
                           std::function<void()> callback);

    bool hasAward = false;
    DailyLandingAwardNew award;
    float targetX = 0;
    float targetY = 0;
    float targetZ = 0;
    std::function<void()> onClaimed;

private:
    static std::unique_ptr<FreeRewardManagerNew>& slot();
};
