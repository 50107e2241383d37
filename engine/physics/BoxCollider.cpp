/*
 * Builds a box collider's world-space box from its local centre, size and transform.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::buildWorldShape(Geometry::Box& box, Geometry::Capsule& /*capsule*/) const {
    // Remembered so that shapeParametersChanged() can compare against them.
    builtFields() = shapeFields();
    const Transform& t = transform();
    box.centre = t.transformPoint(center());
    box.axes = glm::mat3_cast(glm::normalize(t.rotation()));
    // abs keeps the half extents positive under a mirroring, negative scale.
    box.half = glm::abs(size() * t.lossyScale()) * 0.5f;
}

} // namespace engine
