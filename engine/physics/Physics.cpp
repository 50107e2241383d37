/*
 * Keeps a table of which layer pairs ignore each other and passes ray queries on to the shared
 * PhysicsWorld. The table is process-wide state with one 32-bit row per layer, all zero at first,
 * so every pair collides until told otherwise. PhysicsWorld reads it when pairing colliders, while
 * ray queries filter by their own layerMask.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

#include <array>

namespace engine {

namespace {
std::array<std::uint32_t, 32>& ignored() {
    static std::array<std::uint32_t, 32> rows{};
    return rows;
}
bool validLayer(int layer) {
    return layer >= 0 && layer < 32;
}
} // namespace

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        return;
    }
    auto& rows = ignored();
    auto ua = static_cast<std::size_t>(a);
    auto ub = static_cast<std::size_t>(b);
    if (ignore) {
        // Both rows are written so the answer is the same in either order: ignoring 3 and 5 sets
        // bit 5 in row 3 and bit 3 in row 5.
        rows[ua] |= 1u << b;
        rows[ub] |= 1u << a;
    } else {
        rows[ua] &= ~(1u << b);
        rows[ub] &= ~(1u << a);
    }
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) {
        return false;
    }
    return (ignored()[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Physics::resetLayerCollisions() {
    ignored().fill(0);
}

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::uint32_t layerMask, bool hitTriggers) {
    return PhysicsWorld::instance().raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask, bool hitTriggers) {
    return PhysicsWorld::instance().raycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

} // namespace engine
