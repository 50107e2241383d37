#pragma once

#include "game/track/IPickupNew.h"

// A gem: one key more for the player, once per laying.
class GemPickupNew : public IPickupNew {
    ENGINE_COMPONENT(GemPickupNew)
    void NotifyPickup(PickupParticlesNew* particles) override;
};
