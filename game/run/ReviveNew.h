#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

// The revive component's fields and their defaults.
class ReviveBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    float WaitForParticlesDelay = 0.144f;
    // Track cleared ahead of the runner at the minimum speed; more at higher speed.
    float RemoveObstaclesDistance = 250;
    engine::Ref<engine::ParticleSystem> reviveParticle;
};

// Answers the revive offer: a revive clears the track ahead, puts the runner back to
// running with a small jump and starts the count-down; a decline leads to game over.
class ReviveNew : public ReviveBase {
    ENGINE_COMPONENT(ReviveNew)

    static constexpr float kReviveJumpHeight = 20;

    // The scene's revive component, found on first use; null when there is none.
    static ReviveNew* Instance();
    // The offer's buttons call these. Without a revive component in the scene a revive
    // cannot happen and a decline reaches the death state directly.
    static void SendRevive();
    static void SendSkipRevive();

    engine::Event<> OnRevive;
    engine::Event<> OnSwitchToRunning;

private:
    engine::Routine ReviveNow();
    void StartCountDown();
};
