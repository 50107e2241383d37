/*
 * Adds the shared super shoes to the game's attachments when there is a game, and counts the
 * pickup in the statistics either way.
 */
#include "game/track/SuperShoesPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/SuperShoesNew.h"

ENGINE_REGISTER_COMPONENT(SuperShoesPickupNew);

void SuperShoesPickupNew::StartPowerup() {
    if (GameNew* game = GameNew::Instance()) {
        game->Attachment().Add(SuperShoesNew::Instance());
    }
    GameStatsNew& stats = GameStatsNew::Instance();
    stats.superShoesPickups(stats.superShoesPickups() + 1);
}
