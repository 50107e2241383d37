/*
 * Credits a picked-up gem to the player's profile, when one is published, and to the run's counts
 * and score, then leaves the rest to the base class.
 */
#include "game/track/GemPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/PropTypeNew.h"
#include "game/run/GameStatsNew.h"

ENGINE_REGISTER_COMPONENT(GemPickupNew);

void GemPickupNew::NotifyPickup(PickupParticlesNew* particles) {
    // Checked before any credit, so a refused pickup counts nowhere.
    if (!canPickup) {
        return;
    }
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->AddSaveGemToUnlock();
    }
    AddToRun(&GameStatsNewBase::saveMeSymbolPickup, &GameStatsNewBase::saveMeSymbolPickup, 1);
    PlayPowerUpEffect();
    GameStatsNew::Instance().AddScoreForPickup(PropTypeNew::gem);
    IPickupNew::NotifyPickup(particles);
}
