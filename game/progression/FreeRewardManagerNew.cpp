#include "game/progression/FreeRewardManagerNew.h"

std::unique_ptr<FreeRewardManagerNew>& FreeRewardManagerNew::slot() {
    static std::unique_ptr<FreeRewardManagerNew> instance;
    return instance;
}

FreeRewardManagerNew& FreeRewardManagerNew::Instance() {
    auto& instance = slot();
    if (!instance) {
        instance = std::make_unique<FreeRewardManagerNew>();
    }
    return *instance;
}

void FreeRewardManagerNew::ResetInstance() {
    slot().reset();
}

void FreeRewardManagerNew::SetFreeRewardType(const DailyLandingAwardNew& newAward, float x, float y, float z,
                                             std::function<void()> callback) {
    hasAward = true;
    award = newAward;
    targetX = x;
    targetY = y;
    targetZ = z;
    onClaimed = std::move(callback);
}
