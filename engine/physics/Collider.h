#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformObserver.h"
#include "engine/physics/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class GameObject;
class CharacterController;

// World-space axis-aligned bounds of a collider.
using ColliderBounds = Geometry::Aabb;

// The sizes a collider's shape is made from. Each kind of collider reads its own few.
struct ColliderShapeFields {
    glm::vec3 center{0};
    glm::vec3 size{1};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

// A shape on an object, seen by ray casts, the character controller (when solid) and
// the trigger pass. Contacts are reported between a trigger and any other collider when
// at least one of the two belongs to a moving body: a collider flagged `dynamic`, or one
// on or under an object with a CharacterController. Static scenery never meets static
// scenery, which keeps a track full of pickups and zones quiet.
//
// The shape fields are written through setters, which tell the world, so that a refresh
// rebuilds only the colliders that moved or were resized instead of comparing them all.
class Collider : public Component, private TransformObserver {
public:
    enum class Shape { Box, Capsule };

    bool isTrigger = false;

    // Marks the collider as part of a moving body without a CharacterController.
    bool dynamic() const { return dynamic_; }
    void setDynamic(bool dynamic);

    void fields(FieldVisitor& v) override;

    // Where the shape sits in its object's space.
    const glm::vec3& center() const { return now_.center; }
    void setCenter(const glm::vec3& center) { setShapeField(&ColliderShapeFields::center, center); }

    virtual Shape shape() const = 0;
    // The shape in world space, for the current pose and sizes.
    const Geometry::Box& worldBox() const;
    const Geometry::Capsule& worldCapsule() const;
    ColliderBounds bounds() const;

    int layer() const;
    const std::string& tag() const;
    // The body this collider moves with: the nearest object up the hierarchy that carries a
    // CharacterController, else the collider's own object.
    GameObject& attachedObject() const;
    // True when this collider takes part in the trigger pass as a moving body.
    bool isDynamic() const { return dynamic_ || underController_; }

    // A ray that starts inside the collider does not hit it.
    std::optional<Geometry::RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance) const;
    bool overlaps(const Collider& other) const;
    // First touch of a capsule moved by `d` against this collider (see Geometry::sweep).
    std::optional<Geometry::Contact> sweepCapsule(const Geometry::Capsule& moving, const glm::vec3& d) const;

    std::uint64_t id() const { return id_; }

    ~Collider() override;
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;
    void onEnable() override;
    void onDisable() override;

protected:
    Collider();
    const ColliderShapeFields& shapeFields() const { return now_; }
    // What the world shape was last built from; written while building it.
    ColliderShapeFields& builtFields() const { return built_; }
    template <class T> void setShapeField(T ColliderShapeFields::*field, const T& value) {
        if (!(now_.*field == value)) {
            now_.*field = value;
            shapeWritten();
        }
    }
    // Loading and cloning write the fields through the visitor; this routes that through
    // the setter too.
    template <class T>
    void visitShapeField(FieldVisitor& v, const char* name, T ColliderShapeFields::*field) {
        T value = now_.*field;
        v(name, value);
        setShapeField(field, value);
    }
    // Refills the world shape; subclasses compare their sizes with what they cached.
    virtual bool shapeParametersChanged() const = 0;
    virtual void buildWorldShape(Geometry::Box& box, Geometry::Capsule& capsule) const = 0;

private:
    friend class PhysicsWorld;
    friend class BroadPhase;
    friend class CharacterController;
    void resolveBody();
    void transformChanged() override;
    void shapeWritten();
    // Queues the collider for the world's next refresh, once.
    void markStale();
    // Brings the cached world shape up to date; true when it changed. Every query reads
    // it, so it stays inline and reads as little as it can: a registered collider hears of
    // every move and resize, and stays stale until the world's next refresh, so one that
    // is not stale need not look at its transform.
    bool refresh() const {
        if (cacheValid_ && ((registered() && !stale_) || (pose_->version() == cachedVersion_ &&
                                                          !(shapeDirty_ && shapeParametersChanged())))) {
            return false;
        }
        return rebuild();
    }
    bool rebuild() const;
    glm::vec3 shapeCentre() const;
    bool registered() const { return slot_ != static_cast<std::size_t>(-1); }

    ColliderShapeFields now_;
    mutable ColliderShapeFields built_;
    std::uint64_t id_;
    mutable const Transform* pose_ = nullptr;
    mutable unsigned cachedVersion_ = 0;
    mutable bool cacheValid_ = false;
    mutable Geometry::Box box_;
    mutable Geometry::Capsule capsule_;
    mutable ColliderBounds bounds_;
    Ref<GameObject> body_;
    Ref<CharacterController> bodyController_;
    // Book-keeping of the world: slot in its list and the centre at the last trigger pass.
    std::size_t slot_ = static_cast<std::size_t>(-1);
    mutable glm::vec3 centre_{0};
    glm::vec3 lastCentre_{0};
    mutable bool moved_ = false;   // changed since the last trigger pass
    mutable bool changed_ = false; // changed since the broad phase last saw it
    // A shape field was written since the world shape was last built.
    mutable bool shapeDirty_ = false;
    bool stale_ = false; // queued for the world's next refresh
    bool dynamic_ = false;
    bool underController_ = false; // on or under an object with a CharacterController
    bool observing_ = false;
    // Where the broad phase keeps this collider's entry.
    std::size_t broadIndex_ = static_cast<std::size_t>(-1);
    bool broadLong_ = false;
};

} // namespace engine
