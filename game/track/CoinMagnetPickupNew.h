#pragma once

#include "game/track/PowerupPickupNew.h"

// A coin-magnet pickup: the magnet joins the runner's attachments.
class CoinMagnetPickupNew : public PowerupPickupNew {
    ENGINE_COMPONENT(CoinMagnetPickupNew)

protected:
    void StartPowerup() override;
};
