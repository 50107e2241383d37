#pragma once

#include "engine/ui/UIGeometry.h"

#include <glm/glm.hpp>

namespace engine {

enum class UISpriteType { Simple = 0, Sliced = 1, Filled = 2 };
enum class UIFillDirection { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// Quads for the three sprite types. Rectangles are (x0, y0, x1, y1) in widget space and
// texture rectangles (u0, v0, u1, v1); borders are (left, bottom, right, top) in units.
class UISpriteGeometry {
public:
    static void simple(UIGeometry& g, glm::vec4 rect, glm::vec4 uv, Color32 c);
    // Nine quads: the corners keep their size, edges stretch one way, the centre both.
    static void sliced(UIGeometry& g, glm::vec4 rect, glm::vec4 uv, glm::vec4 border, glm::vec4 uvBorder,
                       Color32 c, bool fillCenter = true);
    // The part `amount` (0..1) of the sprite; inverted fills from the other end.
    static void filled(UIGeometry& g, glm::vec4 rect, glm::vec4 uv, Color32 c, UIFillDirection dir,
                       float amount, bool invert = false);
};

} // namespace engine
