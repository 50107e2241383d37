#pragma once

#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The sizes a collider's shape is made from. Each kind of collider reads its own few.
struct ColliderShapeFields {
    glm::vec3 center{0};
    glm::vec3 size{1};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

// A collider's shape fields beside what its world shape was last built from, and the flags
// the world reads every pass. They live side by side with every other collider's rather
// than inside the collider, because the world compares them for all colliders several
// times a frame (code may write the fields at any time): a walk over this compact store
// stays in the cache where a walk over the colliders themselves missed it at each one.
struct ColliderShapeRecord {
    enum class Kind : std::uint8_t { Other, Box, Capsule, Controller };

    ColliderShapeFields now;
    ColliderShapeFields built;
    Kind kind = Kind::Other;
    bool dynamic = false;         // the collider's public `dynamic` field
    bool underController = false; // on or under an object with a CharacterController
    bool stale = false;           // its transform moved since the world last refreshed it

    bool isDynamic() const { return dynamic || underController; }
    // Whether the fields of its kind differ from what it was built from; for other kinds the
    // collider itself is asked.
    bool knownKindChanged() const {
        switch (kind) {
        case Kind::Box:
            return now.center != built.center || now.size != built.size;
        case Kind::Capsule:
            return now.center != built.center || now.radius != built.radius || now.height != built.height ||
                   now.direction != built.direction;
        case Kind::Controller:
            return now.center != built.center || now.radius != built.radius || now.height != built.height;
        case Kind::Other:
            break;
        }
        return false;
    }
};

// Where the records live: in blocks that never move, a freed one reused by the next collider.
class ColliderShapeStore {
public:
    static ColliderShapeStore& instance();
    ColliderShapeRecord& take();
    void give(ColliderShapeRecord& record);

private:
    std::deque<ColliderShapeRecord> records_;
    std::vector<ColliderShapeRecord*> free_;
};

} // namespace engine
