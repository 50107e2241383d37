#include "game/track/PowerupPickupNew.h"

#include "game/track/TrackSeams.h"

void PowerupPickupNew::PickedupPowerUp() {
    TrackSeams::pickedUpPowerUp();
}

void PowerupPickupNew::NotifyPickup(PickupParticlesNew* particles) {
    if (!canPickup || !CanStartNow()) {
        return;
    }
    StartPowerup();
    PickedupPowerUp();
    IPickupNew::NotifyPickup(particles);
}
