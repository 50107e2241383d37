#pragma once

#include "game/track/PowerupPickupNew.h"

// A spring-jump (pogo-stick) pickup; ignored during a flight.
class SpringJumpPickupNew : public PowerupPickupNew {
    ENGINE_COMPONENT(SpringJumpPickupNew)
    bool willShowPickup = true;

    void fields(engine::FieldVisitor& v) override { v("willShowPickup", willShowPickup); }

protected:
    bool CanStartNow() const override;
    void StartPowerup() override;
};
