/*
 * Computes every glyph from three proportions and the size, with a small white image standing
 * behind all of them.
 */
#include "engine/ui/UIFixedFont.h"

namespace engine {

UIFixedFont::UIFixedFont(std::string name, float advance, float ascent, float lineHeight)
    : UIFont(name), advance_(advance), ascent_(ascent), lineHeight_(lineHeight), image_(name, 2, 2) {
    for (auto& p : image_.pixels()) {
        p = Color32(255, 255, 255, 255);
    }
}

bool UIFixedFont::glyph(char32_t c, int size, FontStyle, UIGlyph& out) {
    float s = static_cast<float>(size);
    out.advance = advance_ * s;
    // The box spans one line height around the baseline. Ascent 0.8 and line height 1 at size 20
    // give y from -4 to 16.
    out.min = {0, (ascent_ - lineHeight_) * s};
    out.max = {advance_ * s, ascent_ * s};
    out.uvMin = {0, 0};
    out.uvMax = {1, 1};
    out.visible = c > U' ';
    return true;
}

UIFontMetrics UIFixedFont::metrics(int size, FontStyle) {
    float s = static_cast<float>(size);
    return {ascent_ * s, (lineHeight_ - ascent_) * s, lineHeight_ * s};
}

} // namespace engine
