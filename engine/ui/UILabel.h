#pragma once

#include "engine/ui/UITextLayout.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>

namespace engine {

class UIFont;

// Text in a font from "UI/Fonts", with colour and link mark-up, wrapping within the
// widget's rectangle according to its overflow mode, and an optional outline or shadow.
class UILabel : public UIWidget {
    ENGINE_COMPONENT(UILabel)
    void fields(FieldVisitor& v) override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& fontName() const { return fontName_; }
    void setFont(std::string name);
    void setFont(std::shared_ptr<UIFont> font);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle s) { set(fontStyle_, s); }
    UIOverflow overflow() const { return overflow_; }
    void setOverflow(UIOverflow o) { set(overflow_, o); }
    UIAlignment alignment() const { return alignment_; }
    void setAlignment(UIAlignment a) { set(alignment_, a); }
    bool multiLine() const { return maxLines_ != 1; }
    // Single-line labels show line breaks as spaces.
    void setMultiLine(bool multi) { set(maxLines_, multi ? 0 : 1); }
    int maxLines() const { return maxLines_; }
    void setMaxLines(int n) { set(maxLines_, n < 0 ? 0 : n); }
    bool supportEncoding() const { return supportEncoding_; }
    void setSupportEncoding(bool on) { set(supportEncoding_, on); }
    glm::vec2 spacing() const { return {spacingX_, spacingY_}; }
    void setSpacing(float x, float y);

    UIEffect effectStyle() const { return effectStyle_; }
    void setEffectStyle(UIEffect e) { set(effectStyle_, e); }
    const Color& effectColor() const { return effectColor_; }
    void setEffectColor(const Color& c);
    glm::vec2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(glm::vec2 d);
    bool applyGradient() const { return applyGradient_; }
    void setApplyGradient(bool on) { set(applyGradient_, on); }
    const Color& gradientTop() const { return gradientTop_; }
    const Color& gradientBottom() const { return gradientBottom_; }
    void setGradient(const Color& top, const Color& bottom);

    // The size the text takes, in interface units, after shrinking.
    glm::vec2 printedSize();
    // The font size used after shrinking.
    int finalFontSize();
    // The lines as laid out (without tags).
    const std::vector<std::u32string>& lines();
    // The link ([url=...]) under a world point, or "" when there is none.
    std::string getUrlAtPosition(const glm::vec3& worldPoint);
    // Sizes the label to its text.
    void makePixelPerfect() override;
    // Lays out now (the panel does it before drawing anyway).
    void processText();

    const UIImage* image() const override;
    UIFont* font() const { return font_.get(); }

protected:
    void fill(UIGeometry& g) override;
    bool outdated() const override;

private:
    template <class T> void set(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            markAsChanged();
        }
    }
    UITextSettings settings() const;
    void resolveFont() const;
    glm::vec2 blockOffset() const;

    std::string text_;
    std::string fontName_ = "Main";
    int fontSize_ = 16;
    FontStyle fontStyle_ = FontStyle::Normal;
    UIOverflow overflow_ = UIOverflow::ShrinkContent;
    UIAlignment alignment_ = UIAlignment::Left;
    int maxLines_ = 0;
    bool supportEncoding_ = true;
    float spacingX_ = 0;
    float spacingY_ = 0;
    UIEffect effectStyle_ = UIEffect::None;
    Color effectColor_ = Color::black();
    glm::vec2 effectDistance_{1, 1};
    bool applyGradient_ = false;
    Color gradientTop_ = Color::white();
    Color gradientBottom_{0.7f, 0.7f, 0.7f, 1};

    mutable std::shared_ptr<UIFont> font_;
    mutable bool fontResolved_ = false;
    std::uint64_t fontVersion_ = 0;
    UITextResult result_;
    bool laidOut_ = false;
};

} // namespace engine
