#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space: `center` and `size`, turned by the object's
// rotation and scaled by its lossy scale.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
    const glm::vec3& size() const { return shapeFields().size; }
    void setSize(const glm::vec3& size) { setShapeField(&ColliderShapeFields::size, size); }

    void fields(FieldVisitor& v) override {
        Collider::fields(v);
        visitShapeField(v, "center", &ColliderShapeFields::center);
        visitShapeField(v, "size", &ColliderShapeFields::size);
    }
    Shape shape() const override { return Shape::Box; }

protected:
    bool shapeParametersChanged() const override {
        return center() != builtFields().center || size() != builtFields().size;
    }
    void buildWorldShape(Geometry::Box& box, Geometry::Capsule& capsule) const override;
};

} // namespace engine
