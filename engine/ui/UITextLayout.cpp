/*
 * Turns a string into coloured glyph quads, link boxes and per-line text for a font and region.
 * layout() parses the mark-up, has a Pass look up glyphs at one size and break the characters into
 * lines, and repeats both at smaller sizes when the content must shrink. Surplus lines are then
 * dropped, emit() places the rest, and addEffects() puts shadow or outline copies ahead of the
 * glyphs. Lines hold indices into the parsed characters, so a new size needs no new parse.
 */
#include "engine/ui/UITextLayout.h"

#include "engine/ui/UITextMarkup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Line = std::vector<std::size_t>;

// Holds references to the settings and the parsed text, so both must outlive it. prepare() must
// run before lineWidth() or wrap(), since they read `glyphs`.
struct Pass {
    const UITextSettings& s;
    const UIMarkupText& text;
    int size;
    float maxWidth; // 0: unlimited
    bool clampWidth;
    std::vector<UIGlyph> glyphs; // one per character, at `size`

    // Looks every character up once per size; wrapping and placing read the copies.
    void prepare(int newSize) {
        size = newSize;
        glyphs.resize(text.chars.size());
        for (std::size_t i = 0; i < text.chars.size(); ++i) {
            // A line break takes the space's glyph, because single-line text keeps the break as a
            // character and emit() draws it as a space.
            char32_t c = text.chars[i].c == U'\n' ? U' ' : text.chars[i].c;
            if (!s.font->glyph(c, size, s.style, glyphs[i])) {
                s.font->glyph(U'?', size, s.style, glyphs[i]);
            }
        }
    }
    float advance(std::size_t i) const { return glyphs[i].advance; }
    float lineWidth(const Line& line) const {
        float w = 0;
        std::size_t end = line.size();
        // Trailing spaces don't count, so they can't shift centred or right-aligned text. Spacing
        // goes between characters only: two advances of 8 with spacingX 1 give 17.
        while (end > 0 && text.chars[line[end - 1]].c == U' ') {
            --end;
        }
        for (std::size_t k = 0; k < end; ++k) {
            w += advance(line[k]) + (k + 1 < end ? s.spacingX : 0);
        }
        return w;
    }

    // Greedy wrapping at spaces; a word wider than the line breaks between characters.
    std::vector<Line> wrap(bool& cut) const {
        std::vector<Line> lines(1);
        float x = 0;
        bool wrapped = false;
        cut = false;
        for (std::size_t i = 0; i < text.chars.size(); ++i) {
            char32_t c = text.chars[i].c;
            if (c == U'\n' && s.multiLine) {
                lines.emplace_back();
                x = 0;
                wrapped = false;
                continue;
            }
            if (c == U'\r') {
                continue;
            }
            Line& cur = lines.back();
            // Spaces at the start of a line made by wrapping are swallowed; after an explicit line
            // break `wrapped` is false, so indentation stays.
            if (wrapped && cur.empty() && (c == U' ' || c == U'\n')) {
                continue;
            }
            float a = advance(i);
            // An empty line accepts a character wider than the region, so wrapping makes progress.
            // The tolerance keeps rounding in the summed advances from wrapping text that just
            // fits.
            if (maxWidth > 0 && !cur.empty() && x + a > maxWidth + 0.001f) {
                if (!s.multiLine) {
                    // Single-line text can't wrap. `cut` reports the overflow, which makes
                    // layout() try a smaller size in ShrinkContent; only clamping leaves the
                    // character out here.
                    cut = true;
                    if (clampWidth) {
                        continue;
                    }
                } else if (c == U' ') {
                    lines.emplace_back();
                    x = 0;
                    wrapped = true;
                    continue;
                } else {
                    // Looks back for the last space and moves the word after it down. With
                    // advances of 10, no spacing and maxWidth 45, "hi you" overflows at 'o' with x
                    // = 40: "hi" stays, the space goes, 'y' starts the next line and x becomes 10.
                    // Without a space `next` is empty and the word breaks at this character.
                    auto space = std::find_if(cur.rbegin(), cur.rend(), [&](std::size_t k) {
                        return text.chars[k].c == U' ' || text.chars[k].c == U'\n';
                    });
                    Line next;
                    if (space != cur.rend()) {
                        auto at = space.base(); // one past the space
                        next.assign(at, cur.end());
                        cur.erase(at - 1, cur.end());
                    }
                    // push_back may move the lines in memory, so `cur` must not be used from here
                    // on; the code below goes through lines.back().
                    lines.push_back(std::move(next));
                    wrapped = true;
                    x = 0;
                    for (std::size_t k : lines.back()) {
                        x += advance(k) + s.spacingX;
                    }
                }
            }
            lines.back().push_back(i);
            x += a + s.spacingX;
        }
        return lines;
    }
};

float lineStep(const UITextSettings& s, int size) {
    return s.font->metrics(size, s.style).lineHeight + s.spacingY;
}

float blockHeight(const UITextSettings& s, int size, std::size_t lines) {
    if (lines == 0) {
        return 0;
    }
    // Spacing lies between lines, not after the last: 3 lines of height 16 with spacingY 2 take 3
    // * 18 - 2 = 52.
    return static_cast<float>(lines) * lineStep(s, size) - s.spacingY;
}

Color32 mul(Color32 a, Color32 b) {
    auto m = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void addEffects(const UITextSettings& s, UITextResult& r) {
    if (s.effect == UIEffect::None) {
        return;
    }
    glm::vec2 d = s.effectDistance;
    std::vector<glm::vec2> offsets;
    if (s.effect == UIEffect::Shadow) {
        offsets = {{d.x, -d.y}};
    } else {
        offsets = {{-d.x, -d.y}, {d.x, -d.y}, {-d.x, d.y}, {d.x, d.y}};
        if (s.effect == UIEffect::Outline8) {
            offsets.insert(offsets.end(), {{-d.x, 0}, {d.x, 0}, {0, -d.y}, {0, d.y}});
        }
    }
    UIGeometry glyphs = std::move(r.geometry);
    UIGeometry out;
    std::size_t total = glyphs.size() * (offsets.size() + 1);
    out.verts.reserve(total);
    out.uvs.reserve(total);
    out.cols.reserve(total);
    // Copies are grouped by glyph, one quad per offset, and are scaled by the glyph's alpha so
    // that faded text fades its effect too.
    for (std::size_t q = 0; q + 3 < glyphs.size(); q += 4) {
        for (auto off : offsets) {
            for (std::size_t v = q; v < q + 4; ++v) {
                out.verts.push_back(glyphs.verts[v] + glm::vec3(off, 0));
                out.uvs.push_back(glyphs.uvs[v]);
                Color32 c = s.effectColor;
                c.a = static_cast<std::uint8_t>((c.a * glyphs.cols[v].a + 127) / 255);
                out.cols.push_back(c);
            }
        }
    }
    // The plain glyphs start after the copies: 10 quads with Outline give 10 * 4 * 4 = 160 copied
    // vertices, so the start is 160.
    r.glyphVertexStart = out.size();
    out.verts.insert(out.verts.end(), glyphs.verts.begin(), glyphs.verts.end());
    out.uvs.insert(out.uvs.end(), glyphs.uvs.begin(), glyphs.uvs.end());
    out.cols.insert(out.cols.end(), glyphs.cols.begin(), glyphs.cols.end());
    r.geometry = std::move(out);
}

void emit(const Pass& p, const std::vector<Line>& lines, float regionWidth, UITextResult& r) {
    const auto& s = p.s;
    auto m = s.font->metrics(p.size, s.style);
    float step = m.lineHeight + s.spacingY;
    r.links.resize(p.text.links.size());
    for (std::size_t i = 0; i < p.text.links.size(); ++i) {
        r.links[i].url = p.text.links[i];
    }
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float w = p.lineWidth(line);
        float x = s.alignment == UIAlignment::Center  ? std::floor((regionWidth - w) * 0.5f)
                  : s.alignment == UIAlignment::Right ? regionWidth - w
                                                      : 0.0f;
        float top = -static_cast<float>(li) * step;
        // Glyph boxes are relative to the baseline, which lies `descent` above the bottom of the
        // line: with a height of 20 and a descent of 4, the first baseline is at -16.
        float baseline = top - (m.lineHeight - m.descent);
        std::u32string plain;
        char32_t prev = 0;
        for (std::size_t k : line) {
            const UITextChar& ch = p.text.chars[k];
            char32_t c = ch.c == U'\n' ? U' ' : ch.c;
            plain.push_back(c);
            const UIGlyph& g = p.glyphs[k];
            if (prev) {
                x += s.font->kerning(prev, c, p.size, s.style);
            }
            prev = c;
            Color32 col = ch.tinted ? Color32(ch.color.r, ch.color.g, ch.color.b,
                                              static_cast<std::uint8_t>((ch.color.a * s.color.a + 127) / 255))
                                    : s.color;
            if (g.visible) {
                glm::vec2 p0{x + g.min.x, baseline + g.min.y}, p1{x + g.max.x, baseline + g.max.y};
                r.geometry.addQuad(p0, p1, g.uvMin, g.uvMax, col);
                if (s.gradient) {
                    auto n = r.geometry.cols.size();
                    r.geometry.cols[n - 4] = mul(col, s.gradientBottom);
                    r.geometry.cols[n - 3] = mul(col, s.gradientTop);
                    r.geometry.cols[n - 2] = mul(col, s.gradientTop);
                    r.geometry.cols[n - 1] = mul(col, s.gradientBottom);
                }
            }
            if (ch.link >= 0 && static_cast<std::size_t>(ch.link) < r.links.size()) {
                auto& rects = r.links[static_cast<std::size_t>(ch.link)].rects;
                glm::vec4 box{x, top - m.lineHeight, x + g.advance, top};
                // Neighbouring characters of a link on the same line share one box as long as the
                // gap is about spacingX; a link that wraps gets a new box on the next line.
                if (!rects.empty() && rects.back().y == box.y &&
                    std::abs(rects.back().z - box.x) <= s.spacingX + 0.01f) {
                    rects.back().z = box.z;
                } else {
                    rects.push_back(box);
                }
            }
            x += g.advance + s.spacingX;
        }
        r.lines.push_back(std::move(plain));
        r.printedSize.x = std::max(r.printedSize.x, w);
    }
    r.lineCount = static_cast<int>(lines.size());
    r.printedSize.y = blockHeight(s, p.size, lines.size());
}

} // namespace

UITextResult UITextLayout::layout(std::string_view utf8, const UITextSettings& s) {
    UITextResult r;
    if (!s.font || s.fontSize <= 0) {
        return r;
    }
    UIMarkupText text = UITextMarkup::parse(utf8, s.markup);
    // A maxWidth of 0 turns off the width checks, so `cut` stays false and shrinking then depends
    // on height and line count alone.
    bool freeWidth = s.overflow == UIOverflow::ResizeFreely || s.width <= 0;
    Pass p{s, text, s.fontSize, freeWidth ? 0.0f : s.width, s.overflow == UIOverflow::ClampContent, {}};
    p.prepare(s.fontSize);
    bool cut = false;
    std::vector<Line> lines = p.wrap(cut);
    if (text.chars.empty()) {
        lines.clear();
    }
    auto tooManyLines = [&](const std::vector<Line>& l) {
        return s.maxLines > 0 && l.size() > static_cast<std::size_t>(s.maxLines);
    };
    if (s.overflow == UIOverflow::ShrinkContent) {
        // Smaller sizes until the text fits the region (or the size reaches 1).
        while (p.size > 1 && (cut || tooManyLines(lines) ||
                              (s.height > 0 && blockHeight(s, p.size, lines.size()) > s.height + 0.001f))) {
            // Wrapping is redone for each size, since narrower glyphs change where lines break; it
            // also resets `cut`.
            p.prepare(p.size - 1);
            lines = p.wrap(cut);
        }
    }
    if (tooManyLines(lines)) {
        lines.resize(static_cast<std::size_t>(s.maxLines));
    }
    if (s.overflow == UIOverflow::ClampContent && s.height > 0) {
        while (!lines.empty() && blockHeight(s, p.size, lines.size()) > s.height + 0.001f) {
            lines.pop_back();
        }
    }
    float regionWidth = freeWidth ? 0.0f : s.width;
    if (freeWidth) {
        for (auto& l : lines) {
            regionWidth = std::max(regionWidth, p.lineWidth(l));
        }
    }
    r.fontSize = p.size;
    emit(p, lines, regionWidth, r);
    r.glyphVertexStart = 0;
    addEffects(s, r);
    return r;
}

} // namespace engine
