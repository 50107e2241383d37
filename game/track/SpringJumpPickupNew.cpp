/*
 * Starts the pogo-stick jump through the running game, unless a flypack flight is on or no game
 * exists.
 */
#include "game/track/SpringJumpPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/run/GameNew.h"

ENGINE_REGISTER_COMPONENT(SpringJumpPickupNew);

bool SpringJumpPickupNew::CanStartNow() const {
    GameNew* game = GameNew::Instance();
    return game && !game->IsInFlypackMode();
}

void SpringJumpPickupNew::StartPowerup() {
    GameNew::Instance()->PickupPogostick(willShowPickup);
}
