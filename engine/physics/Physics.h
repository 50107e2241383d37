#pragma once

#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

// The game-facing queries of the physics layer and its layer collision matrix.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t kAllLayers = ~0u;

    // Whether contacts between the two layers are dropped: the controller passes through
    // and no trigger enter or exit is reported. Layers outside 0..31 are ignored.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static void resetLayerCollisions();

    // The nearest collider on the ray within `maxDistance` (which may be infinite). A
    // collider that contains the origin is not hit; triggers only when `hitTriggers`.
    static std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = kInfinity,
                                             std::uint32_t layerMask = kDefaultRaycastLayers,
                                             bool hitTriggers = true);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              bool hitTriggers = true);
};

} // namespace engine
