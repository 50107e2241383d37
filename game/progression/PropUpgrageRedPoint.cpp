/*
 * Asks the profile afresh on each check and keeps no state.
 */
#include "game/progression/PropUpgrageRedPoint.h"

#include "game/core/PlayerInfoNew.h"

bool PropUpgrageRedPoint::CheckHasRedPoint() {
    return PlayerInfoNew::Instance().CanIncreasePowerup();
}
