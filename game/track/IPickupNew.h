#pragma once

#include "engine/core/Ref.h"
#include "game/track/BaseONew.h"

class GameStatsNewBase;
class GlowNew;
class PickupParticlesNew;

// Base of the pickups: a collider to touch, a renderer to see, and whether it can be
// picked up until its piece is laid again.
class IPickupNew : public BaseONew {
public:
    // The collider and renderer, found on the pickup when it is created. Held as plain
    // components: only their enabled state is used.
    engine::Ref<engine::Component> pickupCollider;
    engine::Ref<engine::Component> meshRenderer;
    // The pickup's glow, found below it when not set; shown and hidden with it.
    engine::Ref<GlowNew> glow;
    bool canPickup = false;

    void awake() override;

    virtual void NotifyPickup(PickupParticlesNew* particles);
    virtual void Deactivate();
    virtual void Activate();
    virtual void SetVisible(bool visible);
    void OnDeactivate() override;
    void OnActivate() override;

    // The power-up sparkle and sound, when the effects are in the scene.
    static void PlayPowerUpEffect();
    // Adds to one of the run's counters; a counter stops at its largest value.
    static void AddToRun(int (GameStatsNewBase::*get)() const, void (GameStatsNewBase::*set)(int),
                         int amount);

protected:
    void SetColliderEnabled(bool enabled);
};
