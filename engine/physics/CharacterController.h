#pragma once

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/ControllerColliderHit.h"

#include <optional>
#include <vector>

namespace engine {

// An upright capsule moved by swept collide-and-slide against solid colliders. It lands
// exactly on a surface however far it falls in one call, slides along walls, climbs
// steps up to `stepOffset` and will not walk up slopes steeper than `slopeLimit`.
// Setting the transform moves it directly; Move continues from wherever it is.
class CharacterController : public Collider {
    ENGINE_COMPONENT(CharacterController)
    float radius() const { return shapeFields().radius; }
    void setRadius(float radius) { setShapeField(&ColliderShapeFields::radius, radius); }
    float height() const { return shapeFields().height; }
    void setHeight(float height) { setShapeField(&ColliderShapeFields::height, height); }
    float slopeLimit = 45.0f; // degrees
    float stepOffset = 0.3f;
    // Ground this close below the capsule still counts as standing on it.
    float skinWidth = 0.08f;
    // Off: Move goes straight through everything.
    bool detectCollisions = true;

    // Raised after a Move for each surface it ran into, in order.
    Event<const ControllerColliderHit&> onControllerColliderHit;

    void fields(FieldVisitor& v) override {
        visitShapeField(v, "center", &ColliderShapeFields::center);
        visitShapeField(v, "radius", &ColliderShapeFields::radius);
        visitShapeField(v, "height", &ColliderShapeFields::height);
        v("slopeLimit", slopeLimit);
        v("stepOffset", stepOffset);
        v("skinWidth", skinWidth);
        v("detectCollisions", detectCollisions);
    }
    Shape shape() const override { return Shape::Capsule; }
    void onEnable() override;

    // Moves by `motion` (world units) and reports what was touched. A disabled controller
    // does not move.
    CollisionFlags Move(const glm::vec3& motion);
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The last surface touched by the last Move, if it touched any.
    const std::optional<ControllerColliderHit>& lastHit() const { return lastHit_; }

protected:
    bool shapeParametersChanged() const override {
        const ColliderShapeFields& built = builtFields();
        return center() != built.center || radius() != built.radius || height() != built.height;
    }
    void buildWorldShape(Geometry::Box& box, Geometry::Capsule& capsule) const override;

private:
    struct Pass {
        glm::vec3 position{0};
        CollisionFlags flags = CollisionFlags::None;
        std::vector<ControllerColliderHit> hits;
    };
    struct Hit {
        Geometry::Contact contact;
        Collider* collider = nullptr;
    };

    void gatherCandidates(const glm::vec3& from, const glm::vec3& motion);
    Geometry::Capsule capsuleAt(const glm::vec3& position) const;
    std::optional<Hit> firstHit(const glm::vec3& at, const glm::vec3& motion) const;
    // Collide-and-slide; `asWalls` makes every surface a vertical wall (the side pass
    // of a step, which must not climb).
    Pass slide(const glm::vec3& from, const glm::vec3& motion, bool asWalls) const;
    std::optional<Pass> tryStep(const glm::vec3& from, const glm::vec3& motion, const Pass& plain) const;
    CollisionFlags classify(const glm::vec3& at, const Geometry::Contact& contact) const;
    glm::vec3 slidePlane(const glm::vec3& normal, bool asWalls) const;
    bool walkable(const glm::vec3& normal) const;
    bool groundBelow(const glm::vec3& at, float distance) const;

    friend class PhysicsWorld;
    // What Move carried the body since the last trigger pass: swept however long it is,
    // unlike a jump of the transform.
    glm::vec3 movedSincePass_{0};
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    std::optional<ControllerColliderHit> lastHit_;
    std::vector<Collider*> candidates_;
};

} // namespace engine
