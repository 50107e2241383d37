#include "game/track/PickupSuperChestNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/track/TrackSeams.h"

ENGINE_REGISTER_COMPONENT(PickupSuperChestNew);

void PickupSuperChestNew::NotifyPickup(PickupParticlesNew* particles) {
    if (!canPickup) {
        return;
    }
    TrackSeams::addSuperChestReward();
    TrackSeams::addStat("superChestPickups", 1);
    TrackSeams::pickedUpPowerUp();
    IPickupNew::NotifyPickup(particles);
}
