#pragma once

#include "game/track/PowerupPickupNew.h"

// A double-score pickup: the doubling joins the runner's attachments.
class DoubleScoreMultiplierPickupNew : public PowerupPickupNew {
    ENGINE_COMPONENT(DoubleScoreMultiplierPickupNew)

protected:
    void StartPowerup() override;
};
