/*
 * Queues rewards in the player's profile until they are celebrated or paid out. Adding gives a
 * reward its identity and stores it, the getters hand out copies of the queue, and RewardPayedOut
 * takes an entry off again. The queue itself lives in PlayerInfoNew, so these methods see changes
 * made to it elsewhere.
 */
#include "game/progression/RewardManagerNew.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/PlayerInfoNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <limits>

namespace {

// Ticks (100 ns) from the year 1 to the Unix epoch: identities are counted in ticks.
constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000;

bool queued(std::int64_t uid) {
    const auto& pending = PlayerInfoNew::Instance().pendingRewards();
    return std::any_of(pending.begin(), pending.end(),
                       [uid](const CelebrationRewardNew& r) { return r.Uid == uid; });
}

} // namespace

int RewardManagerNew::rewardsToUnlockCount() {
    return static_cast<int>(PlayerInfoNew::Instance().pendingRewards().size());
}

std::int64_t RewardManagerNew::NewUid() {
    // One microsecond is 10 ticks: a local time of 1 second after the epoch is 1,000,000
    // microseconds, so 10,000,000 is added and ticks becomes 621,355,968,010,000,000. The random
    // part and the check against the queue then make the identity unique among pending rewards.
    std::int64_t ticks = kEpochTicks + engine::Clock::localNowMicros() * 10;
    std::int64_t uid = 0;
    do {
        // Two rewards queued in the same tick still need different identities.
        uid = ticks + engine::Random::range(0, std::numeric_limits<int>::max());
    } while (queued(uid));
    return uid;
}

void RewardManagerNew::AddRewardToUnlock(CelebrationRewardNew& reward, bool shouldSaveToDisk) {
    // One unset field is enough to refuse the reward; AddChestToUnlock makes no such test when
    // called directly.
    if (reward.CelebrationRewardOriginNew == CelebrationRewardOriginNew::Notset ||
        reward.rewardType == CelebrationRewardTypeNew::_notset) {
        engine::Log::warning("RewardManagerNew You can't add a not set reward to unlock");
        return;
    }
    AddChestToUnlock(reward, shouldSaveToDisk);
}

// The reward is taken by reference because its new identity is written back to the caller. Passing
// the same object again then finds that identity in the queue and adds no second entry.
void RewardManagerNew::AddChestToUnlock(CelebrationRewardNew& reward, bool shouldSaveToDisk) {
    const bool found = queued(reward.Uid);
    // A Uid that is not in the queue is replaced even when positive, so a caller cannot choose the
    // identity under which a reward is stored.
    if (!found || reward.Uid <= 0) {
        reward.Uid = NewUid();
    }
    if (found) {
        return;
    }
    auto& profile = PlayerInfoNew::Instance();
    profile.AddPendingReward(reward);
    // A caller adding several rewards can pass false and save once afterwards.
    if (shouldSaveToDisk) {
        profile.SaveIfDirty();
    }
}

void RewardManagerNew::AddRewardToUnlock(CelebrationRewardOriginNew origin) {
    using O = CelebrationRewardOriginNew;
    if (origin != O::ChestNew && origin != O::SuperChest && origin != O::ChestMini) {
        engine::Log::warning(
            "RewardManger Use this method for unknown prize only: MB, SMB,WCMB,WCSMB and MMB.");
        return;
    }
    // No table says what a bare chest origin pays, so nothing is queued for it.
    engine::Log::info(std::string("RewardManagerNew queues nothing for the origin ") +
                      std::string(EnumText::name(origin)));
}

std::vector<CelebrationRewardNew> RewardManagerNew::GetRewardsToUnlockForCelebration() {
    auto& profile = PlayerInfoNew::Instance();
    // With three rewards queued, a last added one known and the flag off, the result holds just
    // that last one; with the flag on or no last one, it holds all three.
    if (!profile.lastAddedReward() || canShowMultipleQueuedCelebrations) {
        return profile.pendingRewards();
    }
    return {*profile.lastAddedReward()};
}

void RewardManagerNew::RewardPayedOut(const CelebrationRewardNew& reward) {
    PlayerInfoNew::Instance().RemovePendingReward(reward);
}

// ChestMini does not count as a chest here, so PayoutNonChestRewards hands such a reward to the
// controller.
bool RewardManagerNew::IsRewardChest(const CelebrationRewardNew& reward) {
    return reward.CelebrationRewardOriginNew == CelebrationRewardOriginNew::ChestNew ||
           reward.CelebrationRewardOriginNew == CelebrationRewardOriginNew::SuperChest;
}

std::vector<CelebrationRewardNew> RewardManagerNew::GetWeeklyHuntRewardsToUnlock() {
    return PlayerInfoNew::Instance().pendingRewards();
}

void RewardManagerNew::PayoutNonChestRewards() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    // Without a screen controller nothing is paid and the rewards stay queued for a later call.
    if (!controller) {
        return;
    }
    // A copy: each payout removes its reward from the profile's list.
    const std::vector<CelebrationRewardNew> pending = PlayerInfoNew::Instance().pendingRewards();
    for (const CelebrationRewardNew& reward : pending) {
        if (!IsRewardChest(reward)) {
            controller->PayoutCelebrationReward(reward);
        }
    }
}
