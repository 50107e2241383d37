#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;

// One surface the controller ran into during a Move.
struct ControllerColliderHit {
    Ref<Collider> collider;
    glm::vec3 point{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec3 moveDirection{0};
    float moveLength = 0;
};

} // namespace engine
