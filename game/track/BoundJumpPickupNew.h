#pragma once

#include "game/track/PowerupPickupNew.h"

// A bound-jump pad: throws the runner along the parabola it carries; ignored during a
// flight.
class BoundJumpPickupNew : public PowerupPickupNew {
    ENGINE_COMPONENT(BoundJumpPickupNew)
    float jumpHeight = 70;
    float totalDistance = 400;
    float jumpDistance = 400;

    void fields(engine::FieldVisitor& v) override {
        v("jumpHeight", jumpHeight);
        v("totalDistance", totalDistance);
        v("jumpDistance", jumpDistance);
    }

protected:
    bool CanStartNow() const override;
    void StartPowerup() override;
};
