#pragma once

#include "game/track/IPickupNew.h"

#include <glm/glm.hpp>

// A coin: counted into the run when touched, then hidden until its holder lays it again.
class CoinNew : public IPickupNew {
    ENGINE_COMPONENT(CoinNew)
    engine::Ref<engine::GameObject> pivot;
    glm::vec3 initialPivotPosition{0};
    glm::vec3 initialGlowPosition{0};

    void awake() override;
    // Hands the coin's look and glow to the scene's theme, which recolours them.
    void start() override;
    void OnActivate() override;
    void NotifyPickup(PickupParticlesNew* particles) override;
    engine::GameObject* PivotTransform() const { return pivot.get(); }
};
