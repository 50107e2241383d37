/*
 * Shows and arms a chest when its piece is activated, and pays it out once when it is picked up.
 * Visibility, collider, light curtain and the pickup flag are switched together, so a hidden chest
 * cannot be collected.
 */
#include "game/track/ChestPickupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/PropTypeNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/IPickupNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TrackPhysics.h"
#include "game/track/TrackRendering.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ChestPickupNew);

namespace {}

void ChestPickupNew::awake() {
    // The collider and renderer are found before the base hooks the activation events, since the
    // handlers switch both.
    pickupCollider = TrackPhysics::FindCollider(gameObject());
    meshRenderer = TrackRendering::FindRenderer(gameObject());
    BaseONew::awake();
}

void ChestPickupNew::setOn(bool on) {
    if (auto* r = meshRenderer.get()) {
        r->setEnabled(on);
    }
    if (auto* c = pickupCollider.get()) {
        c->setEnabled(on);
    }
    if (auto* curtain = lightCurtain.get()) {
        curtain->setActive(on);
    }
    canPickup = on;
}

void ChestPickupNew::OnActivate() {
    setOn(true);
}

void ChestPickupNew::OnDeactivate() {
    setOn(false);
}

void ChestPickupNew::NotifyPickup(PickupParticlesNew*) {
    if (!canPickup) {
        return;
    }
    // The chest laid last is the one under the runner; a chest met before any forced
    // chest was laid sets no bit.
    int index = TrackControllerNew::Instance().nextChestIndex - 1;
    if (index >= 0) {
        // Index 2 sets the bit 1 << 2 = 4; the cap of 30 keeps the shift within a positive int.
        IPickupNew::AddToRun(&GameStatsNewBase::chestPickups, &GameStatsNewBase::chestPickups,
                             1 << std::min(index, 30));
    }
    IPickupNew::PlayPowerUpEffect();
    GameStatsNew::Instance().AddScoreForPickup(PropTypeNew::chest);
    // Switching the chest off here makes a second touch return at the canPickup test.
    OnDeactivate();
}
