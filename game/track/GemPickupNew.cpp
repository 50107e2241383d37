#include "game/track/GemPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/PropTypeNew.h"
#include "game/track/TrackSeams.h"

ENGINE_REGISTER_COMPONENT(GemPickupNew);

void GemPickupNew::NotifyPickup(PickupParticlesNew* particles) {
    if (!canPickup) {
        return;
    }
    if (PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance()) {
        profile->AddSaveGemToUnlock();
    }
    TrackSeams::addStat("saveMeSymbolPickup", 1);
    TrackSeams::pickedUpPowerUp();
    TrackSeams::addScoreForPickup(static_cast<int>(PropTypeNew::gem));
    IPickupNew::NotifyPickup(particles);
}
