/*
 * Hands the pad's curve and world height to the game's bound jump; StartPowerup needs a live game,
 * which CanStartNow tests for.
 */
#include "game/track/BoundJumpPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/run/GameNew.h"

ENGINE_REGISTER_COMPONENT(BoundJumpPickupNew);

bool BoundJumpPickupNew::CanStartNow() const {
    GameNew* game = GameNew::Instance();
    return game && !game->IsInFlypackMode();
}

void BoundJumpPickupNew::StartPowerup() {
    GameNew::Instance()->PickupBound(jumpHeight, jumpDistance, totalDistance, transform().position().y);
}
