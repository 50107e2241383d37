#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

PhysicsWorld& PhysicsWorld::instance() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::add(Collider& collider) {
    if (collider.slot_ != static_cast<std::size_t>(-1)) {
        return;
    }
    // Read the pose before joining, so that it does not count as a move.
    collider.lastCentre_ = collider.shapeCentre();
    collider.moved_ = false;
    collider.changed_ = false;
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
    bounds_.push_back(collider.bounds_);
    if (collider.isDynamic()) {
        dynamic_.push_back(&collider);
    }
    broadPhase_.insert(collider);
}

void PhysicsWorld::noteChanged(const Collider& collider) {
    // The collider is registered, so it is a live, non-const object of this world.
    auto* c = const_cast<Collider*>(&collider);
    bounds_[c->slot_] = c->bounds_;
    if (!c->changed_) {
        c->changed_ = true;
        changed_.push_back(c);
    }
    if (!c->moved_) {
        c->moved_ = true;
        moved_.push_back(c);
    }
}

void PhysicsWorld::noteStale(Collider& collider) {
    stale_.push_back(&collider);
}

void PhysicsWorld::noteDynamic(Collider& collider) {
    if (!collider.registered()) {
        return;
    }
    auto it = std::find(dynamic_.begin(), dynamic_.end(), &collider);
    if (collider.isDynamic() && it == dynamic_.end()) {
        dynamic_.push_back(&collider);
    } else if (!collider.isDynamic() && it != dynamic_.end()) {
        dynamic_.erase(it);
    }
}

void PhysicsWorld::remove(Collider& collider) {
    std::size_t slot = collider.slot_;
    if (slot >= colliders_.size() || colliders_[slot] != &collider) {
        return;
    }
    broadPhase_.erase(collider, *colliders_.back());
    colliders_[slot] = colliders_.back();
    bounds_[slot] = bounds_.back();
    colliders_[slot]->slot_ = slot;
    colliders_.pop_back();
    bounds_.pop_back();
    collider.slot_ = static_cast<std::size_t>(-1);
    for (auto* list : {&changed_, &moved_, &dynamic_, &movers_, &stale_}) {
        list->erase(std::remove(list->begin(), list->end(), &collider), list->end());
    }
    collider.moved_ = false;
    collider.changed_ = false;
    collider.stale_ = false;

    std::vector<Contact> ended;
    auto touchesIt = [&](const Contact& k) { return k.keyA == collider.id() || k.keyB == collider.id(); };
    std::copy_if(contacts_.begin(), contacts_.end(), std::back_inserter(ended), touchesIt);
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), touchesIt), contacts_.end());
    // Only a collider switched off by itself still hears about its contacts ending;
    // a deactivated or dying object is past its callbacks.
    bool selfHears = !collider.enabled() && collider.gameObject().activeInHierarchy();
    for (const Contact& k : ended) {
        bool isA = k.keyA == collider.id();
        Ref<Collider> other = isA ? k.b : k.a;
        if (other && (isA ? k.enteredB : k.enteredA)) {
            other->gameObject().sendTriggerExit(collider);
        }
        if (selfHears && other && (isA ? k.enteredA : k.enteredB)) {
            collider.gameObject().sendTriggerExit(*other);
        }
    }
}

// Colliders are rebuilt in list order, whatever order they told of their changes in, so
// that the broad phase sees them in the same order as when every collider was polled.
void PhysicsWorld::refresh() {
    std::sort(stale_.begin(), stale_.end(), inListOrder);
    for (Collider* c : stale_) {
        c->refresh(); // while it is still stale, so that it compares
        c->stale_ = false;
    }
    stale_.clear();
    broadPhase_.update(colliders_, bounds_, changed_);
    for (Collider* c : changed_) {
        c->changed_ = false;
    }
    changed_.clear();
}

void PhysicsWorld::collectMovers() {
    movers_.assign(dynamic_.begin(), dynamic_.end());
    std::sort(movers_.begin(), movers_.end(), inListOrder);
}

bool PhysicsWorld::inListOrder(const Collider* a, const Collider* b) {
    return a->slot_ < b->slot_;
}

// How far a collider moved since the last pass, as far as it is swept. A body moved by
// its controller is swept along that motion; any jump of the transform beyond
// maxSweepDistance counts as a teleport and is not swept.
glm::vec3 PhysicsWorld::shiftOf(const Collider& c) const {
    if (!c.moved_) {
        return glm::vec3(0);
    }
    glm::vec3 shift = c.centre_ - c.lastCentre_;
    glm::vec3 carried(0);
    if (CharacterController* controller = c.underController_ ? c.bodyController_.get() : nullptr) {
        carried = controller->movedSincePass_;
    }
    float jump = glm::length(shift - carried);
    if (std::isfinite(jump) && jump <= maxSweepDistance) {
        return shift;
    }
    return std::isfinite(glm::length(carried)) ? carried : glm::vec3(0);
}

bool PhysicsWorld::sameBody(const Collider& a, const Collider& b) {
    return &a.attachedObject() == &b.attachedObject() || a.gameObject().isChildOf(b.gameObject()) ||
           b.gameObject().isChildOf(a.gameObject());
}

bool PhysicsWorld::layersCollide(const Collider& a, const Collider& b) {
    return !Physics::getIgnoreLayerCollision(a.layer(), b.layer());
}

namespace {

// `b` grown by `by` on each axis and by a margin well beyond rounding.
ColliderBounds grown(const ColliderBounds& b, const glm::vec3& by) {
    const glm::vec3 margin = glm::vec3(1e-3f) + 1e-4f * glm::max(glm::abs(b.min), glm::abs(b.max)) + by;
    return {b.min - margin, b.max + margin};
}

// Whether the boxes are clearly apart on some axis; a box holding a NaN is never apart.
bool apart(const ColliderBounds& a, const ColliderBounds& b) {
    return a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y ||
           a.max.z < b.min.z || b.max.z < a.min.z;
}

// Whether `mover`, shifted by `rel` relative to `other` since the last pass, touched it
// on the way.
bool touchedOnTheWay(const Collider& mover, const Collider& other, const glm::vec3& rel) {
    if (mover.shape() == Collider::Shape::Capsule) {
        Geometry::Capsule before = mover.worldCapsule();
        before.a -= rel;
        before.b -= rel;
        if (other.sweepCapsule(before, rel)) {
            return true;
        }
        return other.shape() == Collider::Shape::Box ? Geometry::overlaps(before, other.worldBox())
                                                     : Geometry::overlaps(before, other.worldCapsule());
    }
    if (other.shape() == Collider::Shape::Capsule) {
        Geometry::Capsule before = other.worldCapsule();
        before.a += rel;
        before.b += rel;
        return Geometry::sweep(before, -rel, mover.worldBox()) ||
               Geometry::overlaps(before, mover.worldBox());
    }
    Geometry::Box before = mover.worldBox();
    before.centre -= rel;
    return Geometry::sweepHits(before, rel, other.worldBox());
}

} // namespace

void PhysicsWorld::testPair(Collider& mover, Collider& other, const glm::vec3& rel) {
    bool now = mover.overlaps(other);
    if (now || (rel != glm::vec3(0) && touchedOnTheWay(mover, other, rel))) {
        touches_.push_back({&mover, &other, now});
    }
}

void PhysicsWorld::findTouches() {
    glm::vec3 reach(0);
    for (Collider* c : moved_) {
        reach = glm::max(reach, glm::abs(shiftOf(*c)));
    }
    for (Collider* mover : movers_) {
        glm::vec3 shift = shiftOf(*mover);
        ColliderBounds now = mover->bounds();
        ColliderBounds swept = Geometry::merge(now, Geometry::translate(now, -shift));
        // However the other moved, the pair's relative sweep stays within `reach` of the
        // mover's own, so the broad phase's copy of the bounds turns most away unread.
        const ColliderBounds near = grown(swept, reach);
        broadPhase_.queryEntries(
            swept.min.z - reach.z, swept.max.z + reach.z, [&](const BroadPhase::Entry& e) {
                if (apart(near, e.bounds)) {
                    return;
                }
                Collider& other = *e.collider;
                if (&other == mover || (other.isDynamic() && other.id() < mover->id())) {
                    return;
                }
                if ((!mover->isTrigger && !other.isTrigger) || !layersCollide(*mover, other)) {
                    return;
                }
                glm::vec3 rel = shift - shiftOf(other);
                ColliderBounds relative = Geometry::merge(now, Geometry::translate(now, -rel));
                if (!Geometry::overlaps(relative, other.bounds()) || sameBody(*mover, other)) {
                    return;
                }
                testPair(*mover, other, rel);
            });
    }
}

PhysicsWorld::Contact* PhysicsWorld::findContact(std::uint64_t id) {
    auto it = std::find_if(contacts_.begin(), contacts_.end(), [id](const Contact& k) { return k.id == id; });
    return it == contacts_.end() ? nullptr : &*it;
}

PhysicsWorld::Contact* PhysicsWorld::findPair(std::uint64_t x, std::uint64_t y) {
    auto it = std::find_if(contacts_.begin(), contacts_.end(), [x, y](const Contact& k) {
        return (k.keyA == x && k.keyB == y) || (k.keyA == y && k.keyB == x);
    });
    return it == contacts_.end() ? nullptr : &*it;
}

bool PhysicsWorld::touching(const Collider& a, const Collider& b) const {
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& k) {
        return (k.keyA == a.id() && k.keyB == b.id()) || (k.keyA == b.id() && k.keyB == a.id());
    });
}

void PhysicsWorld::step() {
    refresh();
    collectMovers();
    touches_.clear();
    findTouches();
    // Deliver in a stable order (oldest colliders first), whatever the list order.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.a->id() != y.a->id() ? x.a->id() < y.a->id() : x.b->id() < y.b->id();
    });
    for (Contact& k : contacts_) {
        k.seen = false;
    }
    events_.clear();
    // A pair still overlapping stays; one that touched only on the way in enters and
    // leaves in this pass; a live contact not overlapping any more leaves.
    for (const Touch& t : touches_) {
        if (Contact* k = findPair(t.a->id(), t.b->id())) {
            k->seen = t.now;
            continue;
        }
        Contact fresh{++nextContact_, t.a->id(), t.b->id(), Ref<Collider>(t.a), Ref<Collider>(t.b)};
        fresh.seen = true;
        contacts_.push_back(fresh);
        events_.push_back({t.now ? EventKind::Enter : EventKind::EnterExit, fresh.id});
    }
    for (const Contact& k : contacts_) {
        if (!k.seen) {
            events_.push_back({EventKind::Exit, k.id});
        }
    }
    for (Collider* c : moved_) {
        c->lastCentre_ = c->centre_;
        c->moved_ = false;
    }
    for (Collider* c : movers_) {
        if (CharacterController* controller = c->underController_ ? c->bodyController_.get() : nullptr) {
            controller->movedSincePass_ = glm::vec3(0);
        }
    }
    moved_.clear();
    movers_.clear();
    // Callbacks may switch colliders off or start new passes of their own; work on a copy.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        if (e.kind != EventKind::Exit) {
            deliverEnter(e.contact);
        }
        if (e.kind != EventKind::Enter) {
            deliverExit(e.contact);
        }
    }
    events.clear();
    events_.swap(events);
}

void PhysicsWorld::deliverEnter(std::uint64_t id) {
    Contact* k = findContact(id);
    if (!k || !k->a || !k->b) {
        return;
    }
    k->enteredA = true;
    k->a->gameObject().sendTriggerEnter(*k->b);
    k = findContact(id);
    if (!k || !k->a || !k->b) {
        return;
    }
    k->enteredB = true;
    k->b->gameObject().sendTriggerEnter(*k->a);
}

void PhysicsWorld::deliverExit(std::uint64_t id) {
    Contact* found = findContact(id);
    if (!found) {
        return;
    }
    Contact k = *found;
    contacts_.erase(contacts_.begin() + (found - contacts_.data()));
    if (!k.a || !k.b) {
        return;
    }
    if (k.enteredA) {
        k.a->gameObject().sendTriggerExit(*k.b);
    }
    if (k.enteredB && k.a && k.b) {
        k.b->gameObject().sendTriggerExit(*k.a);
    }
}

namespace {

// Whether the ray may meet `b`, grown by a margin well beyond rounding, within `reach`.
// The exact tests find no hit nearer than where it enters that box, so a collider that
// fails this, beyond the nearest hit so far, is skipped without reading it.
bool mayHit(const glm::vec3& origin, const glm::vec3& dir, float reach, const ColliderBounds& b) {
    float near = 0;
    float far = reach;
    for (int axis = 0; axis < 3; ++axis) {
        float margin = 1e-3f + 1e-4f * std::max(std::abs(b.min[axis]), std::abs(b.max[axis]));
        float lo = b.min[axis] - margin;
        float hi = b.max[axis] + margin;
        if (!(lo <= hi)) {
            return true; // not a number: the exact test decides
        }
        if (dir[axis] == 0) {
            if (origin[axis] < lo || origin[axis] > hi) {
                return false;
            }
            continue;
        }
        float t0 = (lo - origin[axis]) / dir[axis];
        float t1 = (hi - origin[axis]) / dir[axis];
        near = std::max(near, std::min(t0, t1));
        far = std::min(far, std::max(t0, t1));
    }
    return near <= far;
}

} // namespace

void PhysicsWorld::raycastInto(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               std::uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& out,
                               bool nearestOnly) {
    float length = glm::length(direction);
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0)) {
        return;
    }
    refresh();
    glm::vec3 dir = direction / length;
    float z0 = origin.z;
    float z1 = origin.z;
    if (std::isfinite(maxDistance)) {
        float end = origin.z + dir.z * maxDistance;
        z0 = std::min(z0, end);
        z1 = std::max(z1, end);
    } else if (dir.z > 0) {
        z1 = Physics::kInfinity;
    } else if (dir.z < 0) {
        z0 = -Physics::kInfinity;
    }
    // Whatever lies beyond the nearest hit cannot be nearer; a ray running up the track
    // stops looking there.
    float reach = maxDistance;
    const bool prune = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z);
    broadPhase_.queryEntries(z0, z1, [&](const BroadPhase::Entry& e) {
        if (prune && !mayHit(origin, dir, reach, e.bounds)) {
            return;
        }
        Collider& c = *e.collider;
        int layer = c.layer();
        if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u) || (c.isTrigger && !hitTriggers)) {
            return;
        }
        if (auto hit = c.raycast(origin, dir, maxDistance)) {
            if (nearestOnly && !out.empty() && !(hit->distance < out.front().distance)) {
                return;
            }
            RaycastHit h{hit->point, hit->normal, hit->distance, Ref<Collider>(&c)};
            if (nearestOnly) {
                out.assign(1, h);
                reach = hit->distance;
                if (prune && dir.z > 0) {
                    z1 = std::min(z1, origin.z + dir.z * reach + 1e-3f + 1e-4f * std::abs(z1));
                }
            } else {
                out.push_back(h);
            }
        }
    });
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) {
    std::vector<RaycastHit> hits;
    raycastInto(origin, direction, maxDistance, layerMask, hitTriggers, hits, true);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 bool hitTriggers) {
    std::vector<RaycastHit> hits;
    raycastInto(origin, direction, maxDistance, layerMask, hitTriggers, hits, false);
    return hits;
}

} // namespace engine
