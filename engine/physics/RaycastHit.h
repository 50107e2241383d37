/*
 * The outcome of one ray cast, with the collider held through Ref.
 */
#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0, 1, 0};
    float distance = 0;
    Ref<Collider> collider;
};

} // namespace engine
