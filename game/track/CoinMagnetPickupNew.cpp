/*
 * Adds the shared magnet instance to the game's attachments when the pickup starts, and counts the
 * pickup even if there is no game to attach to.
 */
#include "game/track/CoinMagnetPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/CoinMagnetNew.h"

ENGINE_REGISTER_COMPONENT(CoinMagnetPickupNew);

void CoinMagnetPickupNew::StartPowerup() {
    if (GameNew* game = GameNew::Instance()) {
        game->Attachment().Add(CoinMagnetNew::Instance());
    }
    GameStatsNew& stats = GameStatsNew::Instance();
    stats.coinMagnetsPickups(stats.coinMagnetsPickups() + 1);
}
