#include "game/track/SuperChestPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/track/TrackSeams.h"

ENGINE_REGISTER_COMPONENT(SuperChestPickupNew);

void SuperChestPickupNew::NotifyPickup(PickupParticlesNew*) {
    if (!canPickup) {
        return;
    }
    TrackSeams::addStat("superChestPickups", 1);
    TrackSeams::pickedUpPowerUp();
    canPickup = false;
}
