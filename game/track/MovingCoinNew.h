#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

// Holds a coin that travels with a moving obstacle; back in place at every laying.
class MovingCoinNew : public engine::Component {
    ENGINE_COMPONENT(MovingCoinNew)
    engine::Ref<engine::GameObject> coin;
    glm::vec3 originePos{0};

    void awake() override;
    void OnActivate();
    void OnDeactivate() { setEnabled(false); }
};
