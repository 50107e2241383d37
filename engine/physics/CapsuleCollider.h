#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule in the object's local space along axis `direction` (0 x, 1 y, 2 z);
// `height` includes both caps. The radius scales with the larger of the two other axes.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
    glm::vec3 center{0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    void fields(FieldVisitor& v) override {
        Collider::fields(v);
        v("center", center);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
    Shape shape() const override { return Shape::Capsule; }

protected:
    bool shapeParametersChanged() const override {
        return center != builtCenter_ || radius != builtRadius_ || height != builtHeight_ ||
               direction != builtDirection_;
    }
    void buildWorldShape(Geometry::Box& box, Geometry::Capsule& capsule) const override;

private:
    friend class PhysicsWorld; // compares the fields without a virtual call
    mutable glm::vec3 builtCenter_{0};
    mutable float builtRadius_ = 0.5f;
    mutable float builtHeight_ = 2.0f;
    mutable int builtDirection_ = 1;
};

} // namespace engine
