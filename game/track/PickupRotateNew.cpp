/*
 * Enrols the pickup with the coin pool on activation and withdraws it on deactivation, keeping the
 * component enabled only in between.
 */
#include "game/track/PickupRotateNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/track/CoinPoolNew.h"

ENGINE_REGISTER_COMPONENT(PickupRotateNew);

void PickupRotateNew::awake() {
    // A target set in the data wins; otherwise the pickup's own object is used.
    if (!target) {
        target = &gameObject();
    }
    BaseONew::awake();
    setEnabled(false);
}

void PickupRotateNew::OnActivate() {
    z = transform().position().z;
    CoinPoolNew::Instance().AddActiveRotatePickups(*this);
    setEnabled(true);
}

void PickupRotateNew::OnDeactivate() {
    CoinPoolNew::Instance().RemoveActiveRotatePickups(*this);
    setEnabled(false);
}
