#pragma once

#include "engine/ui/UIAtlas.h"

#include <nlohmann/json.hpp>

namespace engine {

// Paints flat shapes (rectangles, rounded rectangles, ellipses, rings, polygons) into a
// sprite's rectangle, anti-aliased, so atlases can be authored as data.
class UIAtlasPainter {
public:
    // `shape` coordinates are pixels from the sprite's top-left corner.
    static void paint(UIImage& image, const UISpriteData& sprite, const nlohmann::ordered_json& shape);
    // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1; white when unreadable.
    static Color32 parseColor(const nlohmann::ordered_json& value, Color32 fallback = {});
};

} // namespace engine
