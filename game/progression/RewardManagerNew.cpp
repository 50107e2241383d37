#include "game/progression/RewardManagerNew.h"

#include "engine/core/Log.h"
#include "game/core/PlayerInfoNew.h"

void RewardManagerNew::AddRewardToUnlock(const CelebrationRewardNew& reward, bool /*save*/) {
    if (reward.CelebrationRewardOriginNew == CelebrationRewardOriginNew::Notset ||
        reward.rewardType == CelebrationRewardTypeNew::_notset) {
        engine::Log::warning("RewardManagerNew You can't add a not set reward to unlock");
        return;
    }
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    profile.AddPendingReward(reward);
    // Saved whatever the flag says: an unlock must not be lost to a crash.
    profile.SaveIfDirty();
}

void RewardManagerNew::RewardPayedOut(const CelebrationRewardNew& reward) {
    PlayerInfoNew::Instance().RemovePendingReward(reward);
}
