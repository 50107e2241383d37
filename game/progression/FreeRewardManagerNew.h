#pragma once

#include "game/progression/DailyLandingAwardNew.h"
#include "game/progression/FreeRewardPopupDataNew.h"
#include "game/progression/WheelRewardNew.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>

// Builds the free-reward popup's data for each source (lucky wheel, daily sign-in,
// achievements, watched videos) and opens "GetFreeRewardPopup". A reward handed over
// while the popup is still up waits behind it instead of replacing what it shows.
class FreeRewardManagerNew {
public:
    static constexpr const char* kPopup = "GetFreeRewardPopup";

    static FreeRewardManagerNew& Instance();
    static void ResetInstance();

    void SetFreeRewardType(const WheelRewardNew& reward, std::function<void()> callback);
    void SetFreeRewardType(const DailyLandingAwardNew& award, float x, float y, float z,
                           std::function<void()> callback);
    void SetFreeRewardType(RewardTypeNew type, int amount, std::function<void()> callback);
    // rewardNum is not read: the amounts come from the tuning values below.
    void SetFreeViewReward(RewardTypeNew type, std::function<void()> callback, int rewardNum = 0);

    // The reward the popup shows; null when none waits.
    const FreeRewardPopupDataNew* GetRewardPopupData() const;
    // The popup calls this as it closes: the next waiting reward, if any, opens it again.
    void RewardPopupClosed();
    std::size_t WaitingRewards() const { return _queue.size(); }

    // What a watched free video pays. The scene's tuning table of the interface framework
    // is to fill these; until it does they hold the game's standard amounts.
    int freeViewCoinReward = 200;
    int freeViewGemReward = 1;

private:
    void Open(FreeRewardPopupDataNew data);

    std::deque<FreeRewardPopupDataNew> _queue;
};
