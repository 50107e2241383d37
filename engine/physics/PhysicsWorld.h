#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

class Collider;

// Every enabled collider of the running game, the broad phase over them and the live
// trigger contacts. Colliders join when enabled and leave when disabled, deactivated or
// destroyed.
//
// A contact that ends because one collider is switched off delivers its exit at once:
// the other side always hears it, so sets of "zones I am inside" never keep a collider
// that is gone. The switched-off side hears it too when only the collider itself was
// disabled; when its object is deactivated or destroyed it is not called any more.
class PhysicsWorld {
public:
    static PhysicsWorld& instance();

    // Moves longer than this between two passes are treated as teleports: the pass
    // then checks only the new pose, so a jump back to a check point does not collect
    // everything on the way.
    float maxSweepDistance = 50;

    void add(Collider& collider);
    // Called by a collider whose world shape was rebuilt, whoever asked for it.
    void noteChanged(const Collider& collider);
    // Called once by a collider whose transform (or an ancestor's) moved or whose shape
    // fields were written since the last refresh.
    void noteStale(Collider& collider);
    // Called by a collider that may have become, or stopped being, part of a moving body.
    void noteDynamic(Collider& collider);
    void remove(Collider& collider);

    // Brings world shapes and the broad phase up to date with the transforms and the
    // colliders' shape fields. Both tell of their changes, so only what changed is rebuilt.
    void refresh();
    // Runs `work`, a burst of ray casts and queries. Each cast refreshes only what changed
    // since the last one, so a burst needs nothing beyond a refresh at its start.
    template <class Work> void castBurst(Work&& work) {
        refresh();
        work();
    }
    // Visits the colliders whose z range meets [z0, z1]; call refresh first.
    template <class Visit> void query(float z0, float z1, Visit&& visit) const {
        broadPhase_.query(z0, z1, visit);
    }

    // The trigger pass: enter and exit for what moved since the previous pass.
    void step();

    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      std::uint32_t layerMask, bool hitTriggers);
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       std::uint32_t layerMask, bool hitTriggers);

    // Whether two colliders are on one body (the same object or one under the other),
    // which never collide with each other.
    static bool sameBody(const Collider& a, const Collider& b);
    static bool layersCollide(const Collider& a, const Collider& b);

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t contactCount() const { return contacts_.size(); }
    bool touching(const Collider& a, const Collider& b) const;

private:
    struct Contact {
        std::uint64_t id;
        std::uint64_t keyA; // the mover, told first
        std::uint64_t keyB;
        Ref<Collider> a;
        Ref<Collider> b;
        bool enteredA = false;
        bool enteredB = false;
        bool seen = false;
    };
    struct Touch {
        Collider* a;
        Collider* b;
        bool now;
    };
    enum class EventKind { Enter, EnterExit, Exit };
    struct Event {
        EventKind kind;
        std::uint64_t contact;
    };

    void collectMovers();
    static bool inListOrder(const Collider* a, const Collider* b);
    void findTouches();
    void testPair(Collider& mover, Collider& other, const glm::vec3& moverShift);
    glm::vec3 shiftOf(const Collider& c) const;
    Contact* findContact(std::uint64_t id);
    Contact* findPair(std::uint64_t x, std::uint64_t y);
    void deliverEnter(std::uint64_t contact);
    void deliverExit(std::uint64_t contact);
    void raycastInto(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                     std::uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& out,
                     bool nearestOnly);

    std::vector<Collider*> colliders_;
    std::vector<Geometry::Aabb> bounds_; // beside colliders_, slot for slot, as last built
    std::vector<Collider*> changed_;     // since the broad phase was last updated
    std::vector<Collider*> moved_;       // since the last pass
    std::vector<Collider*> dynamic_;     // the registered colliders of moving bodies, in no order
    std::vector<Collider*> movers_;      // dynamic_ in list order, during a pass
    std::vector<Collider*> stale_;       // moved or resized since the last refresh
    BroadPhase broadPhase_;
    std::vector<Contact> contacts_;
    std::vector<Touch> touches_;
    std::vector<Event> events_;
    std::uint64_t nextContact_ = 0;
};

} // namespace engine
