#pragma once

#include "game/track/IPickupNew.h"

// A raft on the water: taken once, it puts the runner on the raft. It plays no pickup
// effect.
class RaftPickupNew : public IPickupNew {
    ENGINE_COMPONENT(RaftPickupNew)

    void NotifyPickup(PickupParticlesNew* particles) override;
};
