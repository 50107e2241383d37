#pragma once

#include "game/track/IPickupNew.h"

// The portal at the end of a city's track: touching it sends the run on to the city
// its piece names.
class TransltionPickupNew : public IPickupNew {
    ENGINE_COMPONENT(TransltionPickupNew)

    int nextTrackOrder = 0;

    void fields(engine::FieldVisitor& v) override { v("nextTrackOrder", nextTrackOrder); }

    void start() override;
    void NotifyPickup(PickupParticlesNew* particles) override;
};
