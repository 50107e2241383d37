#pragma once

#include "game/track/PowerupPickupNew.h"

// A super-shoes pickup: the shoes join the runner's attachments.
class SuperShoesPickupNew : public PowerupPickupNew {
    ENGINE_COMPONENT(SuperShoesPickupNew)

protected:
    void StartPowerup() override;
};
