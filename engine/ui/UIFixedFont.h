#pragma once

#include "engine/ui/UIFont.h"
#include "engine/ui/UIImage.h"

#include <memory>

namespace engine {

// A font whose every character has the same advance and box, all proportional to the size,
// so layouts can be checked exactly. Spaces and control characters advance but draw nothing.
class UIFixedFont final : public UIFont {
public:
    UIFixedFont(std::string name, float advance, float ascent, float lineHeight);

    bool glyph(char32_t c, int size, FontStyle style, UIGlyph& out) override;
    UIFontMetrics metrics(int size, FontStyle style) override;
    const UIImage& image() const override { return image_; }

private:
    float advance_;
    float ascent_;
    float lineHeight_;
    UIImage image_;
};

} // namespace engine
