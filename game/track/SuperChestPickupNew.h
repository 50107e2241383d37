#pragma once

#include "game/track/IPickupNew.h"

// A super chest that counts once and stays in sight.
class SuperChestPickupNew : public IPickupNew {
    ENGINE_COMPONENT(SuperChestPickupNew)
    void NotifyPickup(PickupParticlesNew* particles) override;
};
