#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class UIImage;

enum class FontStyle { Normal = 0, Bold = 1 };

// One prepared character: its quad relative to the pen on the baseline (y up) and where
// it lies in the font's image.
struct UIGlyph {
    float advance = 0;
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 uvMin{0};
    glm::vec2 uvMax{0};
    bool visible = false;
};

struct UIFontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
};

// A font that prepares characters at a size and style into one image shared by all its
// sizes, so labels of one font batch together whatever their size.
class UIFont {
public:
    explicit UIFont(std::string name) : name_(std::move(name)) {}
    virtual ~UIFont() = default;
    UIFont(const UIFont&) = delete;
    UIFont& operator=(const UIFont&) = delete;

    const std::string& name() const { return name_; }
    // False when the font has no such character (the caller may fall back to another).
    virtual bool glyph(char32_t c, int size, FontStyle style, UIGlyph& out) = 0;
    virtual UIFontMetrics metrics(int size, FontStyle style) = 0;
    virtual float kerning(char32_t /*a*/, char32_t /*b*/, int /*size*/, FontStyle /*style*/) { return 0; }
    // Renders the characters ahead of use, so the first frame that shows them does not.
    void prepare(std::u32string_view chars, int size, FontStyle style);
    virtual const UIImage& image() const = 0;
    // Moves when earlier glyph positions became invalid (the image was rebuilt); labels refill.
    std::uint64_t layoutVersion() const { return layoutVersion_; }

    // The font described by "UI/Fonts/<name>", loaded once; null (logged) when missing.
    static std::shared_ptr<UIFont> find(std::string_view name);
    static std::shared_ptr<UIFont> fromJson(std::string name, const nlohmann::ordered_json& description);
    static void clearCache();

protected:
    void invalidateLayout() { ++layoutVersion_; }

private:
    static std::shared_ptr<UIFont> build(std::string name, const nlohmann::ordered_json& description);

    std::string name_;
    std::uint64_t layoutVersion_ = 1;
};

} // namespace engine
