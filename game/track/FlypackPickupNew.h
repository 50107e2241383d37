#pragma once

#include "game/track/PowerupPickupNew.h"

// A flypack pickup: the run controller starts the flight.
class FlypackPickupNew : public PowerupPickupNew {
    ENGINE_COMPONENT(FlypackPickupNew)

protected:
    void StartPowerup() override;
};
