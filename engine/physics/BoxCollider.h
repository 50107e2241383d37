#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space: `center` and `size`, turned by the object's
// rotation and scaled by its lossy scale.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
    glm::vec3& center = shapeFields().center;
    glm::vec3& size = shapeFields().size;

    void fields(FieldVisitor& v) override {
        Collider::fields(v);
        v("center", center);
        v("size", size);
    }
    Shape shape() const override { return Shape::Box; }

protected:
    bool shapeParametersChanged() const override {
        return center != builtFields().center || size != builtFields().size;
    }
    void buildWorldShape(Geometry::Box& box, Geometry::Capsule& capsule) const override;
};

} // namespace engine
