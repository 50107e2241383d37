/*
 * Splits a UTF-8 string into characters that each carry their colour and link, with recognised
 * tags taken out. parse() walks the decoded text and hands each '[' to applyTag(), which updates
 * the State that the following characters copy from. A tag left open stays in force to the end of
 * the text.
 */
#include "engine/ui/UITextMarkup.h"

#include "engine/ui/UIUtf8.h"

namespace engine {
namespace {

int hexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<int>(c - U'0');
    }
    if (c >= U'a' && c <= U'f') {
        return static_cast<int>(c - U'a') + 10;
    }
    if (c >= U'A' && c <= U'F') {
        return static_cast<int>(c - U'A') + 10;
    }
    return -1;
}

bool parseHex(std::u32string_view s, Color32& out) {
    if (s.size() != 6 && s.size() != 8) {
        return false;
    }
    // Alpha defaults to 255 for six digits; "ff000080" gives (255, 0, 0, 128).
    std::uint8_t v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        v[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

struct State {
    UIMarkupText out;
    std::vector<Color32> colours;
    int link = -1;
};

// Applies the tag that starts at text[i] ('['); returns its length, or 0 when it is no tag.
std::size_t applyTag(std::u32string_view text, std::size_t i, State& st) {
    auto close = text.find(U']', i + 1);
    if (close == std::u32string_view::npos) {
        return 0;
    }
    auto tag = text.substr(i + 1, close - i - 1);
    Color32 c;
    if (tag == U"-") {
        // A surplus [-] is still consumed as a tag.
        if (!st.colours.empty()) {
            st.colours.pop_back();
        }
    } else if (tag == U"/url") {
        st.link = -1;
    } else if (tag.substr(0, 4) == U"url=") {
        // Links don't nest: a second one replaces the first, and [/url] ends linking altogether.
        st.link = static_cast<int>(st.out.links.size());
        st.out.links.push_back(UIUtf8::encode(tag.substr(4)));
    } else if (parseHex(tag, c)) {
        st.colours.push_back(c);
    } else {
        // The caller then shows only this '[' and goes on behind it, so in "[a[ff0000]" the inner
        // tag still works.
        return 0;
    }
    return close - i + 1;
}

} // namespace

UIMarkupText UITextMarkup::parse(std::string_view utf8, bool markupEnabled) {
    std::u32string text = UIUtf8::decode(utf8);
    State st;
    st.out.chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (markupEnabled && text[i] == U'[') {
            if (std::size_t n = applyTag(text, i, st)) {
                i += n;
                continue;
            }
        }
        UITextChar ch;
        ch.c = text[i];
        ch.link = st.link;
        if (!st.colours.empty()) {
            ch.tinted = true;
            ch.color = st.colours.back();
        }
        st.out.chars.push_back(ch);
        ++i;
    }
    // A member of a local isn't moved implicitly; without std::move it would be copied.
    return std::move(st.out);
}

std::string UITextMarkup::strip(std::string_view utf8) {
    std::u32string plain;
    for (auto& ch : parse(utf8, true).chars) {
        plain.push_back(ch.c);
    }
    return UIUtf8::encode(plain);
}

} // namespace engine
