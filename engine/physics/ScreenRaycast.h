#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

namespace engine {

class Camera;

// The 3D half of a tap: which collider of the scene lies under a point of the screen, as
// a camera sees it. The interface kit answers taps on its own widgets; objects of the
// stage (a box to tap, a character) ask here.
class ScreenRaycast {
public:
    // The nearest collider on the camera's ray through `screenPoint` (pixels from the
    // bottom-left corner), between its near and far planes, on a layer both the camera
    // and `layerMask` take. Triggers count: a tap target is often one.
    static std::optional<RaycastHit> pick(const Camera& camera, glm::vec2 screenPoint,
                                          std::uint32_t layerMask = Physics::kDefaultRaycastLayers);
    // `pick` at the first touch that began this frame, unless another handler took it
    // (consumed) or it landed on an interface widget; none without such a touch.
    static std::optional<RaycastHit> tapBegan(const Camera& camera,
                                              std::uint32_t layerMask = Physics::kDefaultRaycastLayers);
};

} // namespace engine
