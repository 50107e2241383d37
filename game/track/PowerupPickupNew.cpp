/*
 * Starts the power-up, then its effect, then the base handling; a failed check skips all three.
 */
#include "game/track/PowerupPickupNew.h"

void PowerupPickupNew::PickedupPowerUp() {
    PlayPowerUpEffect();
}

void PowerupPickupNew::NotifyPickup(PickupParticlesNew* particles) {
    if (!canPickup || !CanStartNow()) {
        return;
    }
    StartPowerup();
    PickedupPowerUp();
    IPickupNew::NotifyPickup(particles);
}
