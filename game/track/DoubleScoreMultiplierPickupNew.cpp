/*
 * Adds the shared score-doubling instance to the game's attachments when the pickup starts, and
 * counts the pickup even when there is no game to attach it to.
 */
#include "game/track/DoubleScoreMultiplierPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/DoubleScoreMultiplierNew.h"

ENGINE_REGISTER_COMPONENT(DoubleScoreMultiplierPickupNew);

void DoubleScoreMultiplierPickupNew::StartPowerup() {
    if (GameNew* game = GameNew::Instance()) {
        game->Attachment().Add(DoubleScoreMultiplierNew::Instance());
    }
    GameStatsNew& stats = GameStatsNew::Instance();
    stats.doubleMultiplierPickups(stats.doubleMultiplierPickups() + 1);
}
