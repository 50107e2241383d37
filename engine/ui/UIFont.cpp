/*
 * Turns JSON descriptions into fonts and keeps them by name. A lookup goes from find to the cache,
 * and on a miss through fromJson, which guards against bad data, to build, which picks the font
 * class.
 */
#include "engine/ui/UIFont.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIFixedFont.h"
#include "engine/ui/UITrueTypeFont.h"

#include <map>

namespace engine {
namespace {
// The transparent comparator std::less<> lets find search with a string_view without making a
// string first.
std::map<std::string, std::shared_ptr<UIFont>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<UIFont>, std::less<>> fonts;
    return fonts;
}
} // namespace

// Each glyph is requested and its result thrown away; only what the font keeps from the request
// matters.
void UIFont::prepare(std::u32string_view chars, int size, FontStyle style) {
    UIGlyph g;
    for (char32_t c : chars) {
        glyph(c, size, style, g);
    }
}

std::shared_ptr<UIFont> UIFont::find(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    auto& fonts = cache();
    if (auto it = fonts.find(name); it != fonts.end()) {
        return it->second;
    }
    std::shared_ptr<UIFont> font;
    if (auto doc = Resources::loadJson(std::string("UI/Fonts/") + std::string(name))) {
        font = fromJson(std::string(name), *doc);
    } else {
        Log::error(Log::format("UIFont: no font \"", name, "\" under UI/Fonts"));
    }
    // A failed load is stored too, as null, so a missing font is logged and looked for once until
    // clearCache.
    fonts.emplace(std::string(name), font);
    return font;
}

std::shared_ptr<UIFont> UIFont::fromJson(std::string name, const nlohmann::ordered_json& d) {
    if (!d.is_object()) {
        Log::error(Log::format("UIFont ", name, ": the description is not a JSON object"));
        return nullptr;
    }
    // The value calls in build throw when a field has the wrong type. The name is copied into
    // build because the handler still needs it.
    try {
        return build(name, d);
    } catch (const nlohmann::json::exception& e) {
        Log::error(Log::format("UIFont ", name, ": ", e.what()));
        return nullptr;
    }
}

std::shared_ptr<UIFont> UIFont::build(std::string name, const nlohmann::ordered_json& d) {
    std::string type = d.value("type", std::string("truetype"));
    if (type == "fixed") {
        return std::make_shared<UIFixedFont>(std::move(name), d.value("advance", 0.5f),
                                             d.value("ascent", 0.8f), d.value("lineHeight", 1.0f));
    }
    auto font = std::make_shared<UITrueTypeFont>(std::move(name), d.value("atlasSize", 1024));
    // Only the regular style decides success; a bold style that fails to load does not reject the
    // font.
    bool ok = font->loadStyle(FontStyle::Normal, d.value("regular", std::string()));
    if (d.contains("bold")) {
        font->loadStyle(FontStyle::Bold, d.value("bold", std::string()));
    }
    return ok ? font : nullptr;
}

void UIFont::clearCache() {
    cache().clear();
}

} // namespace engine
