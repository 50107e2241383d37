#pragma once

#include "engine/ui/Color32.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UITextChar {
    char32_t c = 0;
    bool tinted = false; // a colour tag applies; `color` holds it
    Color32 color;
    int link = -1; // index into UIMarkupText::links
};

struct UIMarkupText {
    std::vector<UITextChar> chars;
    std::vector<std::string> links;
};

// Colour tags ([ff0000] or [ff000080] ... [-]) and links ([url=x] ... [/url]). With
// mark-up off, brackets are plain text; malformed tags are always shown as written.
class UITextMarkup {
public:
    static UIMarkupText parse(std::string_view utf8, bool markupEnabled);
    // The text without its tags.
    static std::string strip(std::string_view utf8);
};

} // namespace engine
