#pragma once

#include "engine/ui/Color32.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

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
};

} // namespace engine
