#pragma once

#include "engine/ui/UIFont.h"
#include "engine/ui/UIImage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A TrueType font read with stb_truetype. Glyphs are rendered on first use into one
// shelf-packed image; when it fills up it is cleared and the layouts are invalidated.
class UITrueTypeFont final : public UIFont {
public:
    UITrueTypeFont(std::string name, int atlasSize);
    ~UITrueTypeFont() override;

    // Reads the TTF file for a style; false (logged) when it cannot be read. A style that
    // was never loaded falls back to the normal one.
    bool loadStyle(FontStyle style, const std::string& path);

    bool glyph(char32_t c, int size, FontStyle style, UIGlyph& out) override;
    UIFontMetrics metrics(int size, FontStyle style) override;
    float kerning(char32_t a, char32_t b, int size, FontStyle style) override;
    const UIImage& image() const override { return image_; }

private:
    struct Face;
    Face* face(FontStyle style);
    bool render(Face& f, char32_t c, int size, UIGlyph& out);
    void resetAtlas();

    std::array<std::unique_ptr<Face>, 2> faces_;
    std::unordered_map<std::uint64_t, UIGlyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
    std::unordered_map<std::uint64_t, UIFontMetrics> metrics_;
    UIImage image_;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
};

} // namespace engine
