/*
 * Turns JSON shape descriptions into pixels of an atlas image. paint() reads a shape's style and
 * picks a painter by type: rectangles, ellipses and rings go through paintCovered() with a signed
 * distance function, polygons through point sampling, and text through stb_truetype glyph bitmaps.
 * All of them blend with over(), so later shapes lie on top of earlier ones. Shapes use sprite
 * coordinates with y down and are clipped to the sprite; the image row is flipped just before a
 * pixel is read or written.
 */
#include "engine/ui/UIAtlasPainter.h"

#include "engine/core/Log.h"
#include "engine/ui/UIUtf8.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <stb_truetype.h>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

float num(const nlohmann::ordered_json& j, std::size_t i, float fallback) {
    return j.is_array() && i < j.size() && j[i].is_number() ? j[i].get<float>() : fallback;
}

// Without a "rect" the shape fills the sprite. Elements fall back one by one, so [4, 4] starts at
// (4, 4) but keeps the sprite's full width and height; the painters clip what sticks out.
Rect readRect(const nlohmann::ordered_json& shape, const UISpriteData& s) {
    Rect r{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    if (auto it = shape.find("rect"); it != shape.end()) {
        r = {num(*it, 0, 0), num(*it, 1, 0), num(*it, 2, r.w), num(*it, 3, r.h)};
    }
    return r;
}

// Signed distance to a rounded rectangle; negative inside.
float roundRectDistance(float px, float py, const Rect& r, float radius) {
    float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    // A radius of 99 on a 20 by 10 rectangle becomes 5, which gives fully round ends.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    float qx = std::abs(px - cx) - (r.w * 0.5f - radius);
    float qy = std::abs(py - cy) - (r.h * 0.5f - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The first term counts outside the corner centres, the second inside them. For a 20 by 10
    // rectangle with radius 4, the centre has qx = -6 and qy = -1, so the result is 0 - 1 - 4 =
    // -5, its distance to the nearest edge.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float ellipseDistance(float px, float py, const Rect& r) {
    float rx = std::max(r.w * 0.5f, 0.001f), ry = std::max(r.h * 0.5f, 0.001f);
    float dx = (px - r.x - rx) / rx, dy = (py - r.y - ry) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// Even-odd rule: each edge crossed to the right of the point flips the answer, so areas where the
// outline overlaps itself twice are holes. The division is reached only for edges whose ends lie
// on different sides of py, so their y values differ.
bool insidePolygon(float px, float py, const std::vector<glm::vec2>& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > py) != (pts[j].y > py) &&
            px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
            in = !in;
        }
    }
    return in;
}

// Source-over blending of colours that are not premultiplied, hence the division by the resulting
// alpha. Opaque white at coverage 0.5 over a transparent pixel gives alpha 0.5 and stays white
// instead of turning grey. The early return also keeps outA above zero.
Color32 over(Color32 dst, Color32 src, float coverage) {
    float a = src.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    if (a <= 0) {
        return dst;
    }
    float da = dst.a / 255.0f;
    float outA = a + da * (1 - a);
    auto ch = [&](std::uint8_t s, std::uint8_t d) {
        return Color32::toByte((s / 255.0f * a + d / 255.0f * da * (1 - a)) / outA);
    };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), Color32::toByte(outA)};
}

Color32 lerp(Color32 a, Color32 b, float t) {
    return Color32::from(Color::lerp(a.toColor(), b.toColor(), t));
}

// `info` keeps a pointer into `data`, so the bytes must not move or change once the font is
// initialised.
struct FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};

// Each path is read once and kept, failures included, so a bad font is logged a single time.
// References stay valid because std::map does not move its entries.
const FontFile& fontFile(const std::string& path) {
    static std::map<std::string, FontFile> files;
    auto [it, fresh] = files.try_emplace(path);
    if (fresh) {
        std::ifstream in(path, std::ios::binary);
        it->second.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const auto& d = it->second.data;
        int offset = d.empty() ? -1 : stbtt_GetFontOffsetForIndex(d.data(), 0);
        it->second.ok = offset >= 0 && stbtt_InitFont(&it->second.info, d.data(), offset);
        if (!it->second.ok) {
            Log::error(Log::format("UIAtlasPainter: cannot read font ", path));
        }
    }
    return it->second;
}

// Text drawn centred in the shape's rectangle, for digits and letters on icons.
void paintText(UIImage& image, const UISpriteData& s, const nlohmann::ordered_json& shape, const Rect& r,
               Color32 color) {
    const FontFile& f =
        fontFile(shape.value("font", std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")));
    std::u32string text = UIUtf8::decode(shape.value("text", std::string()));
    if (!f.ok || text.empty()) {
        return;
    }
    // The text height defaults to the rectangle's height.
    float size = std::clamp(shape.value("size", r.h), 1.0f, 512.0f);
    float scale = stbtt_ScaleForPixelHeight(&f.info, size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    // The advances are summed first, because the starting pen position depends on the whole width:
    // text 20 wide in a rectangle 32 wide starts 6 pixels in.
    float width = 0;
    for (char32_t c : text) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &adv, &lsb);
        width += static_cast<float>(adv) * scale;
    }
    float penX = r.x + (r.w - width) * 0.5f;
    // Centres a line `size` pixels tall, then goes down by the ascent, since glyph boxes are
    // relative to the baseline.
    float baseline = r.y + (r.h - size) * 0.5f + static_cast<float>(ascent) * scale;
    for (char32_t c : text) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // A glyph without pixels, such as a space, or one that is too large draws nothing but
        // still advances the pen.
        if (w > 0 && h > 0 && w <= 1024 && h <= 1024) {
            std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            stbtt_MakeCodepointBitmap(&f.info, bitmap.data(), w, h, w, scale, scale, static_cast<int>(c));
            // Only the drawing position is rounded; penX keeps its fraction, so rounding errors do
            // not add up along the text.
            int left = static_cast<int>(std::lround(penX)) + x0,
                top = static_cast<int>(std::lround(baseline)) + y0;
            for (int row = 0; row < h; ++row) {
                for (int col = 0; col < w; ++col) {
                    int px = left + col, py = top + row;
                    // Clipped to the sprite, not to the shape's rectangle, so text may leave its
                    // rectangle but cannot reach a neighbouring sprite.
                    if (px < 0 || py < 0 || px >= s.width || py >= s.height) {
                        continue;
                    }
                    // With an image 64 high and a sprite at y 10, sprite row 3 is image row 64 - 1
                    // - 13 = 50.
                    int ix = s.x + px, iy = image.height() - 1 - (s.y + py);
                    float cov = bitmap[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                       static_cast<std::size_t>(col)] /
                                255.0f;
                    image.setPixel(ix, iy, over(image.pixel(ix, iy), color, cov));
                }
            }
        }
        penX += static_cast<float>(adv) * scale;
    }
}

// What a shape paints with: its rectangle, colours and outline.
struct ShapeStyle {
    Rect r;
    Color32 fill;
    // Reached at the bottom of the rectangle when `gradient` is set; `fill` is then the colour at
    // the top.
    Color32 fill2;
    bool gradient = false;
    Color32 outline;
    // Measured inwards from the shape's edge; at zero or below no outline is drawn.
    float outlineWidth = 0;
};

// A block of the sprite's pixels, [x0, x1) by [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

PixelBox wholeSprite(const UISpriteData& s) {
    return {0, 0, s.width, s.height};
}

// The pixels a box of sprite coordinates, widened by `mx` and `my`, touches, within the sprite.
PixelBox clipTo(const UISpriteData& s, float x0, float y0, float x1, float y1, float mx, float my) {
    auto lo = [](float v, int size) {
        // Clamped while still a float, because converting a float outside int's range is
        // undefined.
        return static_cast<int>(std::clamp(std::floor(v), 0.0f, float(size)));
    };
    auto hi = [](float v, int size) { return static_cast<int>(std::clamp(std::ceil(v), 0.0f, float(size))); };
    return {lo(x0 - mx, s.width), lo(y0 - my, s.height), hi(x1 + mx, s.width), hi(y1 + my, s.height)};
}

// The pixels a distance shape can cover: painting the atlases is most of what showing a
// screen first costs, and most shapes cover a small part of their sprite. A pixel further
// out gets no coverage (the distances grow at least as fast as the true distance, an
// ellipse's slower by its axis ratio), so leaving it is what painting it would do. A margin
// of two pixels keeps rounding on the safe side.
PixelBox reach(const UISpriteData& s, const Rect& r, const ShapeStyle& style, bool ellipse) {
    const float values[] = {r.x, r.y, r.w, r.h, style.outlineWidth};
    // An empty, inverted or non-finite rectangle gives no usable box, so every pixel of the sprite
    // is tested.
    if (!(r.w > 0 && r.h > 0) ||
        !std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); })) {
        return wholeSprite(s);
    }
    // The furthest distance that still covers: the outline's edge, or the fill's when an
    // odd negative width pushes it past the outline.
    const float edge = 0.5f + std::max(0.0f, -style.outlineWidth);
    float kx = 1, ky = 1;
    if (ellipse) {
        // An ellipse 40 by 10 has radii 20 and 5, so kx is 4 and ky is 1; with an edge of 0.5 the
        // box grows by 4 pixels sideways and 2.5 up and down.
        const float rx = r.w * 0.5f, ry = r.h * 0.5f, m = std::min(rx, ry);
        kx = rx / m;
        ky = ry / m;
    }
    return clipTo(s, r.x, r.y, r.x + r.w, r.y + r.h, edge * kx + 2, edge * ky + 2);
}

Color32 innerColor(const ShapeStyle& style, float y) {
    const Rect& r = style.r;
    float t = r.h > 0 ? std::clamp((y - r.y) / r.h, 0.0f, 1.0f) : 0.0f;
    return style.gradient ? lerp(style.fill, style.fill2, t) : style.fill;
}

// `distance` is called at pixel centres in sprite coordinates. Coverage is 0.5 minus the distance,
// clamped to 0..1: a centre on the edge is half covered, one half a pixel inside is full and one
// half a pixel outside gets nothing.
template <class Distance>
void paintCovered(UIImage& image, const UISpriteData& s, const ShapeStyle& style, const PixelBox& box,
                  Distance&& distance) {
    for (int py = box.y0; py < box.y1; ++py) {
        for (int px = box.x0; px < box.x1; ++px) {
            float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            Color32 inner = innerColor(style, y);
            int ix = s.x + px, iy = image.height() - 1 - (s.y + py);
            Color32 dst = image.pixel(ix, iy);
            float d = distance(x, y);
            if (style.outlineWidth > 0) {
                // The outline colour fills the whole shape and the inner colour then covers all
                // but its rim, so a translucent fill shows the outline colour beneath it. With a
                // width of 2, a distance of -1 shows only outline, while at -3 the fill has full
                // coverage.
                dst = over(dst, style.outline, 0.5f - d);
                dst = over(dst, inner, 0.5f - (d + style.outlineWidth));
            } else {
                dst = over(dst, inner, 0.5f - d);
            }
            image.setPixel(ix, iy, dst);
        }
    }
}

// Sixteen samples a pixel, only over the pixels the points' box touches: no sample outside
// it is inside the polygon.
void paintPolygon(UIImage& image, const UISpriteData& s, const ShapeStyle& style,
                  const std::vector<glm::vec2>& points) {
    // Needs at least one point; paint() passes three or more.
    glm::vec2 lo = points.front(), hi = points.front();
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const bool finiteBox =
        std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
    const PixelBox box = finiteBox ? clipTo(s, lo.x, lo.y, hi.x, hi.y, 1, 1) : wholeSprite(s);
    for (int py = box.y0; py < box.y1; ++py) {
        for (int px = box.x0; px < box.x1; ++px) {
            Color32 inner = innerColor(style, static_cast<float>(py) + 0.5f);
            int ix = s.x + px, iy = image.height() - 1 - (s.y + py);
            // The samples form a 4 by 4 grid at offsets 0.125, 0.375, 0.625 and 0.875; 8 hits give
            // a coverage of 0.5.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    hits +=
                        insidePolygon(static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4,
                                      static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4, points);
                }
            }
            image.setPixel(ix, iy, over(image.pixel(ix, iy), inner, static_cast<float>(hits) / 16.0f));
        }
    }
}

} // namespace

Color32 UIAtlasPainter::parseColor(const nlohmann::ordered_json& v, Color32 fallback) {
    if (v.is_array()) {
        // Missing channels count as 1, so [1, 0] is read as (1, 0, 1, 1).
        return Color32::from({num(v, 0, 1), num(v, 1, 1), num(v, 2, 1), num(v, 3, 1)});
    }
    if (!v.is_string()) {
        return fallback;
    }
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') {
        s.erase(0, 1);
    }
    // The leading '#' is optional. Checking the length and digits here means std::stoi below
    // cannot throw.
    if ((s.size() != 6 && s.size() != 8) ||
        s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return fallback;
    }
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16));
    };
    return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : std::uint8_t(255)};
}

// Unknown types, and polygons with fewer than three points, draw nothing. A field of the wrong
// kind makes value() throw, which UIAtlas::fromJson() catches while loading.
void UIAtlasPainter::paint(UIImage& image, const UISpriteData& s, const nlohmann::ordered_json& shape) {
    if (!shape.is_object()) {
        return;
    }
    std::string type = shape.value("type", std::string("rect"));
    ShapeStyle style;
    style.r = readRect(shape, s);
    style.fill = parseColor(shape.value("color", nlohmann::ordered_json("#ffffff")));
    style.gradient = shape.contains("color2");
    style.fill2 = style.gradient ? parseColor(shape["color2"]) : style.fill;
    style.outline = parseColor(shape.value("outline", nlohmann::ordered_json()), Color32(0, 0, 0, 0));
    // An outline colour without a width gets one pixel; a width without a colour is ignored.
    style.outlineWidth = shape.contains("outline") ? shape.value("outlineWidth", 1.0f) : 0.0f;
    float radius = shape.value("radius", 0.0f);
    float thickness = shape.value("thickness", 2.0f);
    std::vector<glm::vec2> points;
    if (auto it = shape.find("points"); it != shape.end() && it->is_array()) {
        for (auto& p : *it) {
            points.push_back({num(p, 0, 0), num(p, 1, 0)});
        }
    }
    const Rect& r = style.r;
    if (type == "text") {
        paintText(image, s, shape, r, style.fill);
    } else if (type == "rect" || type == "roundRect") {
        paintCovered(image, s, style, reach(s, r, style, false),
                     [&](float x, float y) { return roundRectDistance(x, y, r, radius); });
    } else if (type == "ellipse" || type == "circle") {
        paintCovered(image, s, style, reach(s, r, style, true),
                     [&](float x, float y) { return ellipseDistance(x, y, r); });
    } else if (type == "ring") {
        paintCovered(image, s, style, reach(s, r, style, true), [&](float x, float y) {
            // Folds the distance around the middle of the band, which lies inside the ellipse's
            // edge. With a thickness of 4, distances 0 and -4 both become 0, the two rims, while
            // -2 becomes -2 and -6 becomes 2, in the hole.
            return std::abs(ellipseDistance(x, y, r) + thickness * 0.5f) - thickness * 0.5f;
        });
    } else if (type == "polygon" && points.size() >= 3) {
        paintPolygon(image, s, style, points);
    }
}

} // namespace engine
