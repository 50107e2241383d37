#pragma once

#include "game/core/CelebrationRewardNew.h"

// The queue of rewards awaiting their celebration, as far as the screens need it: a
// reward is kept in the profile's pending list until it has been celebrated and paid.
// The economy's reward manager (chests and prizes) extends this class.
class RewardManagerNew {
public:
    // When set, the celebration popup shows every pending reward, not only the last one.
    inline static bool canShowMultipleQueuedCelebrations = false;

    // Adds a reward whose origin and kind are set to the profile's pending list and saves it.
    static void AddRewardToUnlock(const CelebrationRewardNew& reward, bool save);
    static void RewardPayedOut(const CelebrationRewardNew& reward);
};
