#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule in the object's local space along axis `direction` (0 x, 1 y, 2 z);
// `height` includes both caps. The radius scales with the larger of the two other axes.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
    glm::vec3& center = shapeFields().center;
    float& radius = shapeFields().radius;
    float& height = shapeFields().height;
    int& direction = shapeFields().direction;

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
        const ColliderShapeFields& built = builtFields();
        return center != built.center || radius != built.radius || height != built.height ||
               direction != built.direction;
    }
    void buildWorldShape(Geometry::Box& box, Geometry::Capsule& capsule) const override;
};

} // namespace engine
