/*
 * Hands a picked-up flypack to the current run, and does nothing without one.
 */
#include "game/track/FlypackPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/run/GameNew.h"

ENGINE_REGISTER_COMPONENT(FlypackPickupNew);

void FlypackPickupNew::StartPowerup() {
    if (GameNew* game = GameNew::Instance()) {
        game->PickupFlypack();
    }
}
