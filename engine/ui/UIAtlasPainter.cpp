#include "engine/ui/UIAtlasPainter.h"

#include "engine/core/Log.h"
#include "engine/ui/UIUtf8.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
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
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    float qx = std::abs(px - cx) - (r.w * 0.5f - radius);
    float qy = std::abs(py - cy) - (r.h * 0.5f - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float ellipseDistance(float px, float py, const Rect& r) {
    float rx = std::max(r.w * 0.5f, 0.001f), ry = std::max(r.h * 0.5f, 0.001f);
    float dx = (px - r.x - rx) / rx, dy = (py - r.y - ry) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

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

struct FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};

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
    float size = std::clamp(shape.value("size", r.h), 1.0f, 512.0f);
    float scale = stbtt_ScaleForPixelHeight(&f.info, size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    float width = 0;
    for (char32_t c : text) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &adv, &lsb);
        width += static_cast<float>(adv) * scale;
    }
    float penX = r.x + (r.w - width) * 0.5f;
    float baseline = r.y + (r.h - size) * 0.5f + static_cast<float>(ascent) * scale;
    for (char32_t c : text) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0 && w <= 1024 && h <= 1024) {
            std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            stbtt_MakeCodepointBitmap(&f.info, bitmap.data(), w, h, w, scale, scale, static_cast<int>(c));
            int left = static_cast<int>(std::lround(penX)) + x0,
                top = static_cast<int>(std::lround(baseline)) + y0;
            for (int row = 0; row < h; ++row) {
                for (int col = 0; col < w; ++col) {
                    int px = left + col, py = top + row;
                    if (px < 0 || py < 0 || px >= s.width || py >= s.height) {
                        continue;
                    }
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

} // namespace

Color32 UIAtlasPainter::parseColor(const nlohmann::ordered_json& v, Color32 fallback) {
    if (v.is_array()) {
        return Color32::from({num(v, 0, 1), num(v, 1, 1), num(v, 2, 1), num(v, 3, 1)});
    }
    if (!v.is_string()) {
        return fallback;
    }
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') {
        s.erase(0, 1);
    }
    if ((s.size() != 6 && s.size() != 8) ||
        s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return fallback;
    }
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16));
    };
    return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : std::uint8_t(255)};
}

void UIAtlasPainter::paint(UIImage& image, const UISpriteData& s, const nlohmann::ordered_json& shape) {
    if (!shape.is_object()) {
        return;
    }
    std::string type = shape.value("type", std::string("rect"));
    Rect r = readRect(shape, s);
    Color32 fill = parseColor(shape.value("color", nlohmann::ordered_json("#ffffff")));
    bool gradient = shape.contains("color2");
    Color32 fill2 = gradient ? parseColor(shape["color2"]) : fill;
    Color32 outline = parseColor(shape.value("outline", nlohmann::ordered_json()), Color32(0, 0, 0, 0));
    float outlineWidth = shape.contains("outline") ? shape.value("outlineWidth", 1.0f) : 0.0f;
    float radius = shape.value("radius", 0.0f);
    float thickness = shape.value("thickness", 2.0f);
    std::vector<glm::vec2> points;
    if (auto it = shape.find("points"); it != shape.end() && it->is_array()) {
        for (auto& p : *it) {
            points.push_back({num(p, 0, 0), num(p, 1, 0)});
        }
    }
    if (type == "text") {
        paintText(image, s, shape, r, fill);
        return;
    }
    std::function<float(float, float)> distance;
    if (type == "rect" || type == "roundRect") {
        distance = [&](float x, float y) { return roundRectDistance(x, y, r, radius); };
    } else if (type == "ellipse" || type == "circle") {
        distance = [&](float x, float y) { return ellipseDistance(x, y, r); };
    } else if (type == "ring") {
        distance = [&](float x, float y) {
            return std::abs(ellipseDistance(x, y, r) + thickness * 0.5f) - thickness * 0.5f;
        };
    } else if (type != "polygon" || points.size() < 3) {
        return;
    }
    for (int py = 0; py < s.height; ++py) {
        for (int px = 0; px < s.width; ++px) {
            float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            float t = r.h > 0 ? std::clamp((y - r.y) / r.h, 0.0f, 1.0f) : 0.0f;
            Color32 inner = gradient ? lerp(fill, fill2, t) : fill;
            int ix = s.x + px, iy = image.height() - 1 - (s.y + py);
            Color32 dst = image.pixel(ix, iy);
            if (distance) {
                float d = distance(x, y);
                if (outlineWidth > 0) {
                    dst = over(dst, outline, 0.5f - d);
                    dst = over(dst, inner, 0.5f - (d + outlineWidth));
                } else {
                    dst = over(dst, inner, 0.5f - d);
                }
            } else {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        hits += insidePolygon(static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4,
                                              static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4,
                                              points);
                    }
                }
                dst = over(dst, inner, static_cast<float>(hits) / 16.0f);
            }
            image.setPixel(ix, iy, dst);
        }
    }
}

} // namespace engine
