/*
 * Turns a camera's fields and pose into matrices, points and rays, and keeps the list of enabled
 * cameras. World points pass through view and projection to the viewport, then through the rect to
 * pixels. The way back undoes the rect and rebuilds the point from the field of view or
 * orthographic size, without inverting the projection. The list is shared by all cameras: enabling
 * joins it, disabling or destruction leaves it, and the static lookups read it.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {

std::vector<Camera*>& cameraList() {
    static std::vector<Camera*> list;
    return list;
}

std::uint64_t nextOrder() {
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace

void Camera::fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
    v("clearFlags", clearFlagsName);
    v("cullingMask", cullingMask);
    v("layerCullDistances", layerCullDistances);
    v("depth", depth);
    v("rect", rect);
    v("aspect", aspect_);
}

void Camera::onEnable() {
    if (!listed_) {
        listed_ = true;
        // A fresh number at each enable, so a camera switched off and on again counts as the
        // youngest.
        order_ = nextOrder();
        cameraList().push_back(this);
    }
}

void Camera::onDisable() {
    std::erase(cameraList(), this);
    listed_ = false;
}

Camera::~Camera() {
    // The list holds raw pointers, so a camera destroyed while still enabled must take itself out.
    if (listed_) {
        std::erase(cameraList(), this);
    }
}

ClearFlags Camera::clearFlags() const {
    if (clearFlagsName == "color" || clearFlagsName == "solid") {
        return ClearFlags::SolidColor;
    }
    if (clearFlagsName == "depth") {
        return ClearFlags::Depth;
    }
    if (clearFlagsName == "nothing") {
        return ClearFlags::Nothing;
    }
    // "sky" and any unknown name end here.
    return ClearFlags::Sky;
}

void Camera::setClearFlags(ClearFlags flags) {
    // Indexed by the enum's value, so the names must stay in the order of ClearFlags.
    static const char* names[] = {"sky", "color", "depth", "nothing"};
    clearFlagsName = names[static_cast<int>(flags)];
}

int Camera::pixelWidth() const {
    // At least one pixel, so aspect() never divides by zero, even for an empty rect.
    return std::max(1,
                    static_cast<int>(static_cast<float>(Screen::width()) * std::clamp(rect.z, 0.0f, 1.0f)));
}

int Camera::pixelHeight() const {
    return std::max(1,
                    static_cast<int>(static_cast<float>(Screen::height()) * std::clamp(rect.w, 0.0f, 1.0f)));
}

float Camera::aspect() const {
    if (aspect_ > 0) {
        return aspect_;
    }
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

float Camera::layerCullDistance(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layerCullDistances.size()) {
        return farClipPlane;
    }
    float d = layerCullDistances[static_cast<std::size_t>(layer)];
    return d > 0 ? d : farClipPlane;
}

bool Camera::seesLayer(int layer) const {
    if (layer < 0 || layer >= Layers::kCount) {
        return false;
    }
    // The default mask of -1 has all bits set and so sees every valid layer.
    return (static_cast<std::uint64_t>(cullingMask) >> layer) & 1u;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's pose without its scale, so a scaled parent cannot
    // skew the view.
    const Transform& t = transform();
    glm::mat4 pose = glm::mat4_cast(t.rotation());
    pose[3] = glm::vec4(t.position(), 1);
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    // Near stays above zero and far beyond it, as the projection divides by their difference and,
    // in perspective, needs a positive near.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect(), n, f);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective w is the view depth: zero level with the camera, negative behind it, where x
    // and y come out mirrored. Callers tell by the sign of z.
    float w = clip.w != 0 ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = worldToViewportPoint(world);
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // With rect {0.5, 0, 0.5, 1} on a 1920 wide screen, viewport x 0.5 gives (0.5 + 0.25) * 1920 =
    // 1440.
    return {(rect.x + v.x * rect.z) * sw, (rect.y + v.y * rect.w) * sh, v.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
    // The point at view depth z along the ray through the viewport point.
    glm::vec2 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1};
    glm::vec3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, viewport.z};
    } else {
        // Half the view height at depth 1. At 90 degrees it is 1, so the top edge at depth 10 lies
        // 10 above the axis.
        float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
        local = {ndc.x * tanHalf * aspect() * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z};
    }
    // Scale is left out here as in worldToCameraMatrix, so the two directions agree.
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // A rect without width or height cannot be divided by; its left or bottom edge is used.
    float vx = rect.z > 0 ? (screen.x / sw - rect.x) / rect.z : 0;
    float vy = rect.w > 0 ? (screen.y / sh - rect.y) / rect.w : 0;
    return viewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::viewportPointToRay(const glm::vec2& viewport) const {
    glm::vec3 nearPoint = viewportToWorldPoint({viewport, nearClipPlane});
    // One unit deeper through the same viewport point; the difference gives the perspective
    // direction.
    glm::vec3 farPoint = viewportToWorldPoint({viewport, nearClipPlane + 1});
    if (orthographic) {
        return {nearPoint, transform().forward()};
    }
    glm::vec3 dir = farPoint - nearPoint;
    float len = glm::length(dir);
    return {nearPoint, len > 0 ? dir / len : transform().forward()};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float vx = rect.z > 0 ? (screen.x / sw - rect.x) / rect.z : 0;
    float vy = rect.w > 0 ? (screen.y / sh - rect.y) / rect.w : 0;
    return viewportPointToRay({vx, vy});
}

void Camera::addImageEffect(std::shared_ptr<Material> material) {
    if (material) {
        imageEffects_.push_back(std::move(material));
    }
}

void Camera::removeImageEffect(const std::shared_ptr<Material>& material) {
    // Removes every entry of this material, even if it was added more than once.
    std::erase(imageEffects_, material);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : cameraList()) {
        // The lowest order wins: of several tagged cameras, the one enabled longest ago.
        if (c->gameObject().compareTag("MainCamera") && (!best || c->order_ < best->order_)) {
            best = c;
        }
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, so the shared list keeps its order. Order numbers are unique, so equal depths
    // still sort the same way each time.
    std::vector<Camera*> out = cameraList();
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
    });
    return out;
}

} // namespace engine
