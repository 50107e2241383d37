#include "engine/physics/ScreenRaycast.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"

namespace engine {

std::optional<RaycastHit> ScreenRaycast::pick(const Camera& camera, glm::vec2 screenPoint,
                                              std::uint32_t layerMask) {
    // The camera's ray starts on its near plane: nothing in front of it is drawn, so
    // nothing there can be tapped; it reaches as far as the far plane.
    const Ray ray = camera.screenPointToRay(screenPoint);
    const std::uint32_t seen = layerMask & static_cast<std::uint32_t>(camera.cullingMask);
    const glm::vec3 forward = camera.transform().forward();
    const float along = glm::dot(ray.direction, forward);
    const float depth = camera.farClipPlane - camera.nearClipPlane;
    if (seen == 0 || !(depth > 0) || !(along > 0)) {
        return std::nullopt;
    }
    return Physics::raycast(ray.origin, ray.direction, depth / along, seen, true);
}

std::optional<RaycastHit> ScreenRaycast::tapBegan(const Camera& camera, std::uint32_t layerMask) {
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Began || Input::isTouchConsumed(touch.fingerId)) {
            continue;
        }
        if (UICamera::isOverUI()) {
            return std::nullopt;
        }
        return pick(camera, touch.position, layerMask);
    }
    return std::nullopt;
}

} // namespace engine
