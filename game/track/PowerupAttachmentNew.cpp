#include "game/track/PowerupAttachmentNew.h"

#include "game/run/GameStatsNew.h"

void PowerupAttachmentNew::RegisterTimer(PropTypeNew kind) {
    Powerup = GameStatsNew::Instance().RegisterPowerup(kind);
}
