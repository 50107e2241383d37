/*
 * Keeps a world-space copy of a collider's shape and rebuilds it when it is out of date. Transform
 * and size changes reach markStale, which queues the collider with PhysicsWorld; the shape queries
 * go through refresh, which calls rebuild if needed, and rebuild has the subclass fill in box_ or
 * capsule_. onEnable finds the body, starts observing the transform and registers with the world,
 * and onDisable undoes the last two.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
std::uint64_t nextColliderId() {
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

Collider::Collider() : id_(nextColliderId()) {}

// Covers a collider destroyed while still observing, which would leave the transform with a
// dangling observer.
Collider::~Collider() {
    if (observing_) {
        transform().removeObserver(*this);
    }
}

void Collider::fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    // The visitor may write the value, so it gets a copy, and the result goes through setDynamic,
    // which tells the world of a change.
    bool isDynamicBody = dynamic_;
    v("dynamic", isDynamicBody);
    setDynamic(isDynamicBody);
}

void Collider::setDynamic(bool dynamic) {
    if (dynamic_ != dynamic) {
        dynamic_ = dynamic;
        PhysicsWorld::instance().noteDynamic(*this);
    }
}

void Collider::markStale() {
    // Outside the world nothing is queued; refresh then goes by the transform version and
    // shapeDirty_ instead.
    if (!stale_ && registered()) {
        stale_ = true;
        PhysicsWorld::instance().noteStale(*this);
    }
}

void Collider::transformChanged() {
    markStale();
}

void Collider::shapeWritten() {
    shapeDirty_ = true;
    markStale();
}

bool Collider::rebuild() const {
    pose_ = &transform();
    cachedVersion_ = pose_->version();
    cacheValid_ = true;
    shapeDirty_ = false;
    buildWorldShape(box_, capsule_);
    // shape() must agree with the member buildWorldShape fills, since bounds and centre are taken
    // from that one alone.
    bounds_ = shape() == Shape::Box ? Geometry::bounds(box_) : Geometry::bounds(capsule_);
    centre_ = shape() == Shape::Box ? box_.centre : (capsule_.a + capsule_.b) * 0.5f;
    if (registered()) {
        PhysicsWorld::instance().noteChanged(*this);
    }
    return true;
}

const Geometry::Box& Collider::worldBox() const {
    refresh();
    return box_;
}

const Geometry::Capsule& Collider::worldCapsule() const {
    refresh();
    return capsule_;
}

ColliderBounds Collider::bounds() const {
    refresh();
    return bounds_;
}

glm::vec3 Collider::shapeCentre() const {
    refresh();
    return centre_;
}

int Collider::layer() const {
    return gameObject().layer();
}

const std::string& Collider::tag() const {
    return gameObject().tag();
}

GameObject& Collider::attachedObject() const {
    GameObject* body = body_.get();
    return body ? *body : gameObject();
}

std::optional<Geometry::RayHit> Collider::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance) const {
    return shape() == Shape::Box ? Geometry::raycast(origin, direction, maxDistance, worldBox())
                                 : Geometry::raycast(origin, direction, maxDistance, worldCapsule());
}

bool Collider::overlaps(const Collider& other) const {
    if (shape() == Shape::Box) {
        return other.shape() == Shape::Box ? Geometry::overlaps(worldBox(), other.worldBox())
                                           : Geometry::overlaps(other.worldCapsule(), worldBox());
    }
    return other.shape() == Shape::Box ? Geometry::overlaps(worldCapsule(), other.worldBox())
                                       : Geometry::overlaps(worldCapsule(), other.worldCapsule());
}

std::optional<Geometry::Contact> Collider::sweepCapsule(const Geometry::Capsule& moving,
                                                        const glm::vec3& d) const {
    return shape() == Shape::Box ? Geometry::sweep(moving, d, worldBox())
                                 : Geometry::sweep(moving, d, worldCapsule());
}

void Collider::resolveBody() {
    // Compared at the end so that the world hears of real changes alone: a collider already
    // flagged dynamic_ stays dynamic whether or not a controller is found.
    bool wasDynamic = isDynamic();
    body_.reset();
    bodyController_.reset();
    underController_ = false;
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* controller = o->getComponent<CharacterController>()) {
            body_ = Ref<GameObject>(o);
            bodyController_ = Ref<CharacterController>(controller);
            underController_ = true;
            break;
        }
    }
    if (isDynamic() != wasDynamic) {
        PhysicsWorld::instance().noteDynamic(*this);
    }
}

void Collider::onEnable() {
    resolveBody();
    // Drops the cache from an earlier enabled spell, so the next refresh rebuilds whatever the
    // transform version says.
    cacheValid_ = false;
    if (!observing_) {
        observing_ = true;
        transform().addObserver(*this);
    }
    PhysicsWorld::instance().add(*this);
}

void Collider::onDisable() {
    PhysicsWorld::instance().remove(*this);
    if (observing_) {
        observing_ = false;
        transform().removeObserver(*this);
    }
}

} // namespace engine
