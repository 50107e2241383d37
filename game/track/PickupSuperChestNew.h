#pragma once

#include "game/track/IPickupNew.h"

// A super chest whose reward waits for the celebration after the run.
class PickupSuperChestNew : public IPickupNew {
    ENGINE_COMPONENT(PickupSuperChestNew)
    void NotifyPickup(PickupParticlesNew* particles) override;
};
