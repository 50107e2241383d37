#pragma once

#include "engine/ui/Color32.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Material;
class UIImage;
class UIPanel;

struct UIVertex {
    glm::vec3 position; // world space
    glm::vec2 uv;
    Color32 color;
};

// One batch: consecutive widgets of a panel that share an image, in depth order. The
// renderer draws it as quads; the null path keeps it so tests can read what would be drawn.
struct UIDrawCall {
    const UIImage* image = nullptr;
    const UIPanel* panel = nullptr;
    int panelDepth = 0;
    int layer = 0;
    std::vector<UIVertex> vertices;
    int widgetCount = 0;
    bool clipped = false;
    glm::vec4 clipRect{0}; // world space (min x, min y, max x, max y)
    glm::vec2 clipSoftness{0};
    // The material its widgets asked to be drawn with (none: the kit's own), and its place
    // in the interface's drawing order, from kFirstRenderQueue up, renewed every frame.
    std::shared_ptr<Material> material;
    int renderQueue = kFirstRenderQueue;
    static constexpr int kFirstRenderQueue = 3000;
};

} // namespace engine
