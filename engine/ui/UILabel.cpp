/*
 * Turns a string into positioned glyph quads and the measures that go with them. Setters only
 * store a value and mark the label as changed; the work happens in fill(), which runs
 * processText() to find the font, lay the text out and, in the resizing modes, adopt the printed
 * size, then shifts the quads to suit the pivot. Queries such as lines() go through printedSize(),
 * which brings a stale layout up to date first. The font is looked up by name on first need and
 * kept until the name or the fields change.
 */
#include "engine/ui/UILabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(UILabel);

void UILabel::fields(FieldVisitor& v) {
    UIWidget::fields(v);
    v("text", text_);
    v("font", fontName_);
    v("fontSize", fontSize_);
    v("fontStyle", fontStyle_);
    v("overflow", overflow_);
    v("alignment", alignment_);
    v("maxLines", maxLines_);
    v("supportEncoding", supportEncoding_);
    v("spacingX", spacingX_);
    v("spacingY", spacingY_);
    v("effectStyle", effectStyle_);
    v("effectColor", effectColor_);
    v("effectDistance", effectDistance_);
    v("applyGradient", applyGradient_);
    v("gradientTop", gradientTop_);
    v("gradientBottom", gradientBottom_);
    // The visitor may have written the fields directly, past the setters' limits, so the ranges
    // are enforced here: a font size of 0 becomes 1, a negative line count 0.
    fontSize_ = std::clamp(fontSize_, 1, 256);
    maxLines_ = std::max(maxLines_, 0);
    fontResolved_ = false;
    markAsChanged();
}

void UILabel::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        markAsChanged();
    }
}

void UILabel::setFont(std::string name) {
    // Naming the font already resolved does nothing, so a font object handed in directly stays in
    // use when its own name is set again.
    if (name != fontName_ || !fontResolved_) {
        fontName_ = std::move(name);
        fontResolved_ = false;
        markAsChanged();
    }
}

void UILabel::setFont(std::shared_ptr<UIFont> font) {
    // A null font counts as resolved too: no lookup follows and the label produces no quads.
    fontName_ = font ? font->name() : std::string();
    font_ = std::move(font);
    fontResolved_ = true;
    markAsChanged();
}

void UILabel::setFontSize(int size) {
    set(fontSize_, std::clamp(size, 1, 256));
}

void UILabel::setSpacing(float x, float y) {
    set(spacingX_, x);
    set(spacingY_, y);
}

void UILabel::setEffectColor(const Color& c) {
    set(effectColor_, c);
}
void UILabel::setEffectDistance(glm::vec2 d) {
    set(effectDistance_, d);
}

void UILabel::setGradient(const Color& top, const Color& bottom) {
    set(gradientTop_, top);
    set(gradientBottom_, bottom);
}

void UILabel::resolveFont() const {
    if (!fontResolved_) {
        font_ = UIFont::find(fontName_);
        // Set even when nothing was found, so a missing font is not searched for again until the
        // name or fields are set.
        fontResolved_ = true;
    }
}

const UIImage* UILabel::image() const {
    resolveFont();
    return font_ ? &font_->image() : nullptr;
}

bool UILabel::outdated() const {
    return font_ && font_->layoutVersion() != fontVersion_;
}

UITextSettings UILabel::settings() const {
    UITextSettings s;
    s.font = font_.get();
    s.fontSize = fontSize_;
    s.style = fontStyle_;
    s.width = static_cast<float>(width_);
    // In this mode the height follows from the text, so the present one is not passed on.
    s.height = overflow_ == UIOverflow::ResizeHeight ? 0.0f : static_cast<float>(height_);
    s.spacingX = spacingX_;
    s.spacingY = spacingY_;
    s.maxLines = maxLines_;
    s.multiLine = maxLines_ != 1;
    s.alignment = alignment_;
    s.markup = supportEncoding_;
    s.overflow = overflow_;
    s.color = drawColor();
    s.gradient = applyGradient_;
    s.gradientTop = Color32::from(gradientTop_);
    s.gradientBottom = Color32::from(gradientBottom_);
    s.effect = effectStyle_;
    s.effectColor = Color32::from(effectColor_);
    s.effectDistance = effectDistance_;
    return s;
}

void UILabel::processText() {
    resolveFont();
    laidOut_ = true;
    if (!font_) {
        result_ = {};
        return;
    }
    // Taken before the layout, so that a font rebuild during it shows up as a difference below.
    fontVersion_ = font_->layoutVersion();
    result_ = UITextLayout::layout(text_, settings());
    if (font_->layoutVersion() != fontVersion_) {
        // The font's image was rebuilt while preparing this text: lay out once more.
        fontVersion_ = font_->layoutVersion();
        result_ = UITextLayout::layout(text_, settings());
    }
    // Resizing modes follow the text; they change the rectangle, not the layout.
    int w = width_, h = height_;
    if (overflow_ == UIOverflow::ResizeFreely) {
        w = static_cast<int>(std::ceil(result_.printedSize.x));
        h = static_cast<int>(std::ceil(result_.printedSize.y));
    } else if (overflow_ == UIOverflow::ResizeHeight) {
        h = static_cast<int>(std::ceil(result_.printedSize.y));
    }
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
}

// Worked example: height 100, printed height 40 and a vertical pivot of 0.5 give top 50 and free
// 60, so the block starts at 50 - 30 = 20 and ends at -20, centred.
glm::vec2 UILabel::blockOffset() const {
    // The layout's origin is the region's top-left; the text block sits at the top, middle
    // or bottom of the rectangle by the pivot.
    glm::vec2 po = pivotOffset();
    float x0 = -po.x * static_cast<float>(width_);
    float top = (1 - po.y) * static_cast<float>(height_);
    float free = static_cast<float>(height_) - result_.printedSize.y;
    return {x0, top - free * (1 - po.y)};
}

void UILabel::fill(UIGeometry& g) {
    processText();
    if (!font_) {
        return;
    }
    glm::vec2 off = blockOffset();
    g = std::move(result_.geometry); // the label keeps the layout's measures, not its quads
    for (auto& v : g.verts) {
        v.x += off.x;
        v.y += off.y;
    }
}

glm::vec2 UILabel::printedSize() {
    // Both tests matter: a label may never have been laid out, or may have changed since.
    if (!laidOut_ || hasChanged()) {
        geometry();
    }
    return result_.printedSize;
}

int UILabel::finalFontSize() {
    printedSize();
    return result_.fontSize;
}

const std::vector<std::u32string>& UILabel::lines() {
    printedSize();
    return result_.lines;
}

std::string UILabel::getUrlAtPosition(const glm::vec3& worldPoint) {
    printedSize();
    glm::vec3 local = transform().inverseTransformPoint(worldPoint);
    glm::vec2 off = blockOffset();
    // Link rectangles are in the layout's own space, so the offset fill() adds to the quads is
    // taken off the point. Edges count as inside, and the first match wins.
    glm::vec2 p{local.x - off.x, local.y - off.y};
    for (auto& link : result_.links) {
        for (auto& r : link.rects) {
            if (p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w) {
                return link.url;
            }
        }
    }
    return {};
}

void UILabel::makePixelPerfect() {
    UIOverflow keep = overflow_;
    // The mode is switched just long enough for processText() to write the text's size into the
    // rectangle; marking the label as changed then has the text laid out again under its real
    // mode. Without a font the size stays as it was.
    overflow_ = UIOverflow::ResizeFreely;
    processText();
    overflow_ = keep;
    markAsChanged();
}

} // namespace engine
