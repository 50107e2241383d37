/*
 * Counts a super chest once: the first pickup clears canPickup, so later calls return early, and
 * the total stops at INT_MAX instead of overflowing.
 */
#include "game/track/SuperChestPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/run/GameStatsNew.h"

#include <climits>

ENGINE_REGISTER_COMPONENT(SuperChestPickupNew);

void SuperChestPickupNew::NotifyPickup(PickupParticlesNew*) {
    if (!canPickup) {
        return;
    }
    auto& stats = GameStatsNew::Instance();
    stats.superChestPickups = stats.superChestPickups < INT_MAX ? stats.superChestPickups + 1 : INT_MAX;
    PlayPowerUpEffect();
    canPickup = false;
}
