#pragma once

#include "game/track/BaseONew.h"

class PickupParticlesNew;

// The chest on a forced chest piece; each of the five forced chests sets its own bit
// of the run's chest pickups.
class ChestPickupNew : public BaseONew {
    ENGINE_COMPONENT(ChestPickupNew)
    engine::Ref<engine::Component> pickupCollider;
    engine::Ref<engine::Component> meshRenderer;
    bool canPickup = false;
    engine::Ref<engine::GameObject> lightCurtain;

    void fields(engine::FieldVisitor& v) override { v("lightCurtain", lightCurtain); }
    void awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void NotifyPickup(PickupParticlesNew* particles);

private:
    void setOn(bool on);
};
