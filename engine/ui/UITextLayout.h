#pragma once

#include "engine/ui/UIFont.h"
#include "engine/ui/UIGeometry.h"

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class UIOverflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
enum class UIAlignment { Left = 0, Center = 1, Right = 2 };
enum class UIEffect { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };

struct UITextSettings {
    UIFont* font = nullptr;
    int fontSize = 16;
    FontStyle style = FontStyle::Normal;
    float width = 0; // the region; 0 leaves the width unlimited
    float height = 0;
    float spacingX = 0;
    float spacingY = 0;
    int maxLines = 0; // 0: no limit
    bool multiLine = true;
    UIAlignment alignment = UIAlignment::Left;
    bool markup = true;
    UIOverflow overflow = UIOverflow::ShrinkContent;
    Color32 color;
    bool gradient = false;
    Color32 gradientTop;
    Color32 gradientBottom;
    UIEffect effect = UIEffect::None;
    Color32 effectColor{0, 0, 0, 255};
    glm::vec2 effectDistance{1, 1};
};

struct UITextLink {
    std::string url;
    std::vector<glm::vec4> rects; // (minX, minY, maxX, maxY), in the layout's space
};

// The laid-out text. Positions are relative to the region's top-left corner (y up, so the
// glyphs lie at negative y); effect copies come first, then the glyphs, four vertices each.
struct UITextResult {
    UIGeometry geometry;
    std::size_t glyphVertexStart = 0;
    glm::vec2 printedSize{0};
    int fontSize = 0; // after shrinking
    int lineCount = 0;
    std::vector<std::u32string> lines;
    std::vector<UITextLink> links;
};

class UITextLayout {
public:
    static UITextResult layout(std::string_view text, const UITextSettings& settings);
};

} // namespace engine
