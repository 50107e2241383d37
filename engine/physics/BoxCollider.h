#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space: `center` and `size`, turned by the object's
// rotation and scaled by its lossy scale.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
    glm::vec3 center{0};
    glm::vec3 size{1};

    void fields(FieldVisitor& v) override {
        Collider::fields(v);
        v("center", center);
        v("size", size);
    }
    Shape shape() const override { return Shape::Box; }

protected:
    bool shapeParametersChanged() const override { return center != builtCenter_ || size != builtSize_; }
    void buildWorldShape(Geometry::Box& box, Geometry::Capsule& capsule) const override;

private:
    friend class PhysicsWorld; // compares the fields without a virtual call
    mutable glm::vec3 builtCenter_{0};
    mutable glm::vec3 builtSize_{1};
};

} // namespace engine
