/*
 * Queues a super chest reward and counts the chest, then hands over to the base pickup handling.
 */
#include "game/track/PickupSuperChestNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/CelebrationRewardOriginNew.h"
#include "game/progression/RewardManagerNew.h"
#include "game/run/GameStatsNew.h"

#include <climits>

ENGINE_REGISTER_COMPONENT(PickupSuperChestNew);

void PickupSuperChestNew::NotifyPickup(PickupParticlesNew* particles) {
    if (!canPickup) {
        return;
    }
    RewardManagerNew::AddRewardToUnlock(CelebrationRewardOriginNew::SuperChest);
    auto& stats = GameStatsNew::Instance();
    // The count stays at INT_MAX once there, because adding one more would overflow a signed int,
    // which is undefined.
    stats.superChestPickups = stats.superChestPickups < INT_MAX ? stats.superChestPickups + 1 : INT_MAX;
    PlayPowerUpEffect();
    IPickupNew::NotifyPickup(particles);
}
