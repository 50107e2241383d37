#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule in the object's local space along axis `direction` (0 x, 1 y, 2 z);
// `height` includes both caps. The radius scales with the larger of the two other axes.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
    float radius() const { return shapeFields().radius; }
    void setRadius(float radius) { setShapeField(&ColliderShapeFields::radius, radius); }
    float height() const { return shapeFields().height; }
    void setHeight(float height) { setShapeField(&ColliderShapeFields::height, height); }
    int direction() const { return shapeFields().direction; }
    void setDirection(int direction) { setShapeField(&ColliderShapeFields::direction, direction); }

    void fields(FieldVisitor& v) override {
        Collider::fields(v);
        visitShapeField(v, "center", &ColliderShapeFields::center);
        visitShapeField(v, "radius", &ColliderShapeFields::radius);
        visitShapeField(v, "height", &ColliderShapeFields::height);
        visitShapeField(v, "direction", &ColliderShapeFields::direction);
    }
    Shape shape() const override { return Shape::Capsule; }

protected:
    bool shapeParametersChanged() const override {
        const ColliderShapeFields& built = builtFields();
        return center() != built.center || radius() != built.radius || height() != built.height ||
               direction() != built.direction;
    }
    void buildWorldShape(Geometry::Box& box, Geometry::Capsule& capsule) const override;
};

} // namespace engine
