/*
 * Turns the capsule's local sizes into a world-space segment with a radius, following the object's
 * position, rotation and scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::buildWorldShape(Geometry::Box& /*box*/, Geometry::Capsule& capsule) const {
    builtFields() = shapeFields();
    const Transform& t = transform();
    int axis = std::clamp(direction(), 0, 2);
    glm::vec3 scale = glm::abs(t.lossyScale());
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::abs(radius()) * across;
    // Height is raised to at least the diameter so that half cannot go negative: r 0.5 with height
    // 0.6 gives h 1 and half 0, a sphere.
    float h = std::max(std::abs(height()) * scale[axis], 2 * r);
    glm::vec3 localAxis(0);
    localAxis[axis] = 1;
    glm::vec3 worldAxis = glm::normalize(t.rotation()) * localAxis;
    glm::vec3 c = t.transformPoint(center());
    float half = h * 0.5f - r;
    capsule = {c - worldAxis * half, c + worldAxis * half, r};
}

} // namespace engine
