#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Material;

enum class ClearFlags { Sky, SolidColor, Depth, Nothing };

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

// A view into the scene. Looks down its transform's +z with y up (left-handed).
// Screen points are in pixels from the bottom-left corner, with z the distance in
// front of the camera along its forward axis.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)

    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5; // half the view height
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // "sky", "color", "depth" or "nothing".
    std::string clearFlagsName = "sky";
    std::int64_t cullingMask = -1;
    // One distance per layer beyond which its renderers are culled; 0 = the far plane.
    std::vector<float> layerCullDistances;
    float depth = 0;
    // Normalised viewport: x, y, width, height.
    glm::vec4 rect{0, 0, 1, 1};

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    ~Camera() override;

    ClearFlags clearFlags() const;
    void setClearFlags(ClearFlags flags);
    // Width over height; follows the screen and viewport unless set.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void resetAspect() { aspect_ = 0; }
    int pixelWidth() const;
    int pixelHeight() const;
    void setLayerCullDistances(const std::vector<float>& distances) { layerCullDistances = distances; }
    float layerCullDistance(int layer) const;
    bool seesLayer(int layer) const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    Ray screenPointToRay(const glm::vec2& screen) const;
    Ray viewportPointToRay(const glm::vec2& viewport) const;

    // Full-screen passes run on this camera's image in order, after the components'
    // own ImageEffect passes.
    void addImageEffect(std::shared_ptr<Material> material);
    void removeImageEffect(const std::shared_ptr<Material>& material);
    const std::vector<std::shared_ptr<Material>>& imageEffects() const { return imageEffects_; }

    // The enabled camera tagged "MainCamera" (else none), and all enabled cameras
    // in drawing order (depth, then age).
    static Camera* main();
    static std::vector<Camera*> allCameras();

private:
    float aspect_ = 0;
    std::vector<std::shared_ptr<Material>> imageEffects_;
    std::uint64_t order_ = 0;
    bool listed_ = false;
};

} // namespace engine
