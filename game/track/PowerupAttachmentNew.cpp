/*
 * Connects a power-up attachment to the run: its timer record comes from the statistics, and the
 * runner is reached through its singleton, which may be null.
 */
#include "game/track/PowerupAttachmentNew.h"

#include "engine/core/GameObject.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameStatsNew.h"

void PowerupAttachmentNew::RegisterTimer(PropTypeNew kind) {
    // Until this is set, StillRunning is false and TimedOut is true, since both test the record
    // for null.
    Powerup = GameStatsNew::Instance().RegisterPowerup(kind);
}

void PowerupAttachmentNew::EnableCharacterColliders() {
    CharacterNew* c = CharacterNew::Instance();
    if (!c) {
        return;
    }
    if (c->characterController) {
        c->characterController->setEnabled(true);
    }
    if (c->characterCollider) {
        c->characterCollider->setEnabled(true);
    }
}

void PowerupAttachmentNew::StopStumble() {
    if (CharacterNew* c = CharacterNew::Instance(); c && c->IsStumbling()) {
        c->StopStumble();
    }
}
