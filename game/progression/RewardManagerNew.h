#pragma once

#include "game/core/CelebrationRewardNew.h"

#include <cstdint>
#include <vector>

// The front of the profile's list of rewards waiting to be celebrated: queues rewards
// under a unique identity and removes them once paid.
class RewardManagerNew {
public:
    inline static bool canShowMultipleQueuedCelebrations = false;

    static int rewardsToUnlockCount();
    // Refuses a reward whose origin or kind is not set. May give the reward its identity.
    static void AddRewardToUnlock(CelebrationRewardNew& reward, bool shouldSaveToDisk);
    static void AddChestToUnlock(CelebrationRewardNew& reward, bool shouldSaveToDisk);
    // A bare origin carries no reward to queue; the call is only logged.
    static void AddRewardToUnlock(CelebrationRewardOriginNew origin);
    static std::vector<CelebrationRewardNew> GetRewardsToUnlockForCelebration();
    static void RewardPayedOut(const CelebrationRewardNew& reward);
    static bool IsRewardChest(const CelebrationRewardNew& reward);
    static std::vector<CelebrationRewardNew> GetWeeklyHuntRewardsToUnlock();
    // Pays every pending reward that is not a chest through the celebration payout, in order.
    static void PayoutNonChestRewards();

    static void Reset() { canShowMultipleQueuedCelebrations = false; }

private:
    static std::int64_t NewUid();
};
