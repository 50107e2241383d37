/*
 * Switches a pickup between collectable and collected by keeping its collider, its look and
 * canPickup in step. OnActivate turns all three on, while NotifyPickup and OnDeactivate turn them
 * off. Activate and Deactivate wrap the same switch around the whole object's active state.
 * Missing collider, renderer or glow handles are skipped, so a pickup may lack them.
 */
#include "game/track/IPickupNew.h"

#include "engine/core/GameObject.h"
#include "game/fx/GlowNew.h"
#include "game/fx/PickupParticlesNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/TrackPhysics.h"
#include "game/track/TrackRendering.h"

#include <algorithm>
#include <climits>

void IPickupNew::awake() {
    // Authored pickups usually carry their collider and their look on themselves.
    if (!pickupCollider) {
        pickupCollider = TrackPhysics::FindCollider(gameObject());
    }
    if (!meshRenderer) {
        meshRenderer = TrackRendering::FindRenderer(gameObject());
    }
    if (!glow) {
        glow = engine::Ref<GlowNew>(getComponentInChildren<GlowNew>(true));
    }
    BaseONew::awake();
}

void IPickupNew::SetColliderEnabled(bool enabled) {
    if (auto* c = pickupCollider.get()) {
        c->setEnabled(enabled);
    }
}

void IPickupNew::OnActivate() {
    SetColliderEnabled(true);
    SetVisible(true);
    canPickup = true;
}

void IPickupNew::OnDeactivate() {
    SetVisible(false);
    SetColliderEnabled(false);
    canPickup = false;
}

void IPickupNew::NotifyPickup(PickupParticlesNew*) {
    SetColliderEnabled(false);
    SetVisible(false);
    canPickup = false;
}

void IPickupNew::Deactivate() {
    OnDeactivate();
    gameObject().setActive(false);
}

void IPickupNew::Activate() {
    // The object is made active before its parts are switched on; Deactivate runs the opposite
    // order.
    gameObject().setActive(true);
    OnActivate();
}

void IPickupNew::SetVisible(bool visible) {
    if (auto* r = meshRenderer.get()) {
        r->setEnabled(visible);
    }
    if (auto* g = glow.get()) {
        g->SetVisible(visible);
    }
}

void IPickupNew::PlayPowerUpEffect() {
    if (auto* effects = PickupParticlesNew::Instance()) {
        effects->PickedupPowerUp();
    }
}

void IPickupNew::AddToRun(int (GameStatsNewBase::*get)() const, void (GameStatsNewBase::*set)(int),
                          int amount) {
    GameStatsNewBase& stats = GameStatsNew::Instance();
    // Summed in 64 bits so the addition cannot overflow before the clamp: INT_MAX plus 1 stays
    // INT_MAX, and 3 plus -5 gives 0.
    const long long sum = static_cast<long long>((stats.*get)()) + amount;
    (stats.*set)(static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
}
