#pragma once

#include "game/track/IPickupNew.h"

// A pickup that starts a power-up: while it can be picked up (and the power-up allows it
// now) it starts its power-up, plays the power-up pickup effect and then behaves as
// every pickup does (hidden and no longer touchable until laid again).
class PowerupPickupNew : public IPickupNew {
public:
    void NotifyPickup(PickupParticlesNew* particles) override;

    // The power-up pickup effect (its burst and sound belong to the effects).
    static void PickedupPowerUp();

protected:
    virtual bool CanStartNow() const { return true; }
    virtual void StartPowerup() = 0;
};
