#include "game/track/PickupSuperChestNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/CelebrationRewardOriginNew.h"
#include "game/progression/RewardManagerNew.h"
#include "game/track/TrackSeams.h"

ENGINE_REGISTER_COMPONENT(PickupSuperChestNew);

void PickupSuperChestNew::NotifyPickup(PickupParticlesNew* particles) {
    if (!canPickup) {
        return;
    }
    RewardManagerNew::AddRewardToUnlock(CelebrationRewardOriginNew::SuperChest);
    TrackSeams::addStat("superChestPickups", 1);
    TrackSeams::pickedUpPowerUp();
    IPickupNew::NotifyPickup(particles);
}
