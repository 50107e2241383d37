/*
 * Asks the player record for the sign-in streak just for its already-signed-in flag; the returned
 * count is dropped.
 */
#include "game/progression/DailyRewardRedPoint.h"

#include "game/core/PlayerInfoNew.h"

bool DailyRewardRedPoint::CheckHasRedPoint() {
    bool alreadySignedIn = false;
    PlayerInfoNew::Instance().GetDailyLandingDaysInRow(alreadySignedIn);
    return !alreadySignedIn;
}
