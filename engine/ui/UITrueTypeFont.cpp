/*
 * Rasterises TrueType glyphs on demand into one square atlas image and serves line metrics and
 * kerning, with a cache for each. glyph() looks in its cache and otherwise calls render(), which
 * packs bitmaps left to right on shelves stacked upwards. When the atlas is full, resetAtlas()
 * empties it together with the glyph cache and invalidates layouts, because their texture
 * coordinates no longer match. The face in slot 0 stands in for styles that aren't loaded.
 */
#include "engine/ui/UITrueTypeFont.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace engine {

// `info` points into `data`, so the bytes must stay in place for as long as the face is used.
struct UITrueTypeFont::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {
// Character from bit 24, size in bits 8 to 23, style below: 'A' at size 16 with style 0 gives 65 *
// 2^24 + 16 * 256.
std::uint64_t key(char32_t c, int size, FontStyle style) {
    return (static_cast<std::uint64_t>(c) << 24) | (static_cast<std::uint64_t>(size & 0xFFFF) << 8) |
           static_cast<std::uint64_t>(style);
}
constexpr int kMaxSize = 512;
} // namespace

UITrueTypeFont::UITrueTypeFont(std::string name, int atlasSize)
    : UIFont(name), image_(name, std::clamp(atlasSize, 64, 4096), std::clamp(atlasSize, 64, 4096)) {}

UITrueTypeFont::~UITrueTypeFont() = default;

bool UITrueTypeFont::loadStyle(FontStyle style, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error(Log::format("UIFont ", name(), ": cannot read ", path));
        return false;
    }
    auto f = std::make_unique<Face>();
    f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = f->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, f->data.data(), offset)) {
        Log::error(Log::format("UIFont ", name(), ": not a TrueType font: ", path));
        return false;
    }
    faces_[static_cast<std::size_t>(style)] = std::move(f);
    return true;
}

UITrueTypeFont::Face* UITrueTypeFont::face(FontStyle style) {
    auto& f = faces_[static_cast<std::size_t>(style)];
    return f ? f.get() : faces_[0].get();
}

UIFontMetrics UITrueTypeFont::metrics(int size, FontStyle style) {
    Face* f = face(style);
    if (!f || size <= 0) {
        return {};
    }
    auto k = key(0, size, style);
    if (auto it = metrics_.find(k); it != metrics_.end()) {
        return it->second;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    // The scale makes ascent plus descent equal to the size: at 24, font units of 1900 and -500
    // give a scale of 0.01, so 19 and 5. Above kMaxSize only the line height keeps growing.
    float scale = stbtt_ScaleForPixelHeight(&f->info, static_cast<float>(std::min(size, kMaxSize)));
    // Lines are exactly `size` apart so that sizes set by artists read as line heights.
    UIFontMetrics m{static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale,
                    static_cast<float>(size)};
    metrics_.emplace(k, m);
    return m;
}

float UITrueTypeFont::kerning(char32_t a, char32_t b, int size, FontStyle style) {
    Face* f = face(style);
    if (!f || size <= 0) {
        return 0;
    }
    // Pairs are few and repeat in every refill; the table search is not cheap.
    std::uint64_t k = (static_cast<std::uint64_t>(a) << 42) ^ (static_cast<std::uint64_t>(b) << 20) ^
                      (static_cast<std::uint64_t>(size & 0xFFFF) << 2) ^ static_cast<std::uint64_t>(style);
    if (auto it = kerning_.find(k); it != kerning_.end()) {
        return it->second;
    }
    float scale = stbtt_ScaleForPixelHeight(&f->info, static_cast<float>(std::min(size, kMaxSize)));
    float kern = static_cast<float>(
                     stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(a), static_cast<int>(b))) *
                 scale;
    // Pairs without kerning are stored too, as 0, so they aren't searched again.
    kerning_.emplace(k, kern);
    return kern;
}

bool UITrueTypeFont::glyph(char32_t c, int size, FontStyle style, UIGlyph& out) {
    Face* f = face(style);
    if (!f || size <= 0 || size > kMaxSize) {
        out = {};
        return false;
    }
    // A missing bold face shares the normal glyphs.
    FontStyle used = faces_[static_cast<std::size_t>(style)] ? style : FontStyle::Normal;
    auto k = key(c, size, used);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) {
        out = it->second;
        return true;
    }
    // Index 0 means the font lacks the character. Spaces and control characters pass anyway, so
    // that they get an advance instead of failing.
    if (stbtt_FindGlyphIndex(&f->info, static_cast<int>(c)) == 0 && c > U' ') {
        out = {};
        return false;
    }
    if (!render(*f, c, size, out)) {
        return false;
    }
    glyphs_.emplace(k, out);
    return true;
}

void UITrueTypeFont::resetAtlas() {
    // The cached texture coordinates point at pixels wiped below. Metrics and kerning don't depend
    // on the atlas and stay.
    glyphs_.clear();
    std::fill(image_.pixels().begin(), image_.pixels().end(), Color32(255, 255, 255, 0));
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    image_.apply();
    invalidateLayout();
}

bool UITrueTypeFont::render(Face& f, char32_t c, int size, UIGlyph& out) {
    float scale = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(size));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    out = {};
    out.advance = static_cast<float>(advance) * scale;
    if (w <= 0 || h <= 0 || c <= U' ') {
        return true;
    }
    int W = image_.width(), H = image_.height();
    // Rejects what wouldn't fit even an empty atlas with its one-pixel border, so there is room
    // after a reset.
    if (w + 2 > W || h + 2 > H) {
        return false;
    }
    // Starts a new shelf above the tallest glyph of this one: at W = 256 with shelfX_ = 250, a
    // glyph 10 wide needs 261, so a shelf at y 1 of height 14 is followed by one at 16.
    if (shelfX_ + w + 1 > W) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > H) {
        resetAtlas();
    }
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_MakeCodepointBitmap(&f.info, bitmap.data(), w, h, w, scale, scale, static_cast<int>(c));
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            auto a = bitmap[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(col)];
            image_.setPixel(shelfX_ + col, shelfY_ + (h - 1 - row), Color32(255, 255, 255, a));
        }
    }
    image_.apply();
    // Bitmap boxes have y pointing down from the baseline, glyph boxes up: y0 = -12 and y1 = 3
    // become min.y = -3 and max.y = 12.
    out.min = {static_cast<float>(x0), static_cast<float>(-y1)};
    out.max = {static_cast<float>(x1), static_cast<float>(-y0)};
    out.uvMin = {static_cast<float>(shelfX_) / static_cast<float>(W),
                 static_cast<float>(shelfY_) / static_cast<float>(H)};
    out.uvMax = {static_cast<float>(shelfX_ + w) / static_cast<float>(W),
                 static_cast<float>(shelfY_ + h) / static_cast<float>(H)};
    out.visible = true;
    // One empty pixel between neighbours keeps texture filtering from picking up the next glyph.
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

} // namespace engine
