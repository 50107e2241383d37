/*
 * Turns one JSON object into an outfit record and converts colours between text and bytes. Parse
 * starts from a default record and lets the read helpers overwrite single fields, so a bad value
 * costs only its own field and a log line. The helpers share one rule: a missing or null key
 * leaves the output untouched.
 */
#include "game/core/CharacterThemeNew.h"

#include "engine/core/Log.h"

#include <charconv>
#include <limits>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Null is folded into missing here, so callers test one pointer. The pointer refers into obj and
// lives no longer than it.
const Json* member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

void readText(const Json& obj, const char* key, std::string& out) {
    if (const Json* v = member(obj, key)) {
        if (v->is_string()) {
            out = v->get<std::string>();
        } else {
            engine::Log::error(std::string("CharacterThemes: \"") + key + "\" is not a text");
        }
    }
}

void readInt(const Json& obj, const char* key, int& out) {
    const Json* v = member(obj, key);
    if (!v) {
        return;
    }
    // The unsigned case is compared as uint64 first, because a huge value read as int64 could wrap
    // and pass. 3000000000 exceeds 2147483647, so it is logged and out keeps its value.
    bool fits = v->is_number_integer() &&
                (v->is_number_unsigned() ? v->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                         : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                               v->get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (fits) {
        out = static_cast<int>(v->get<std::int64_t>());
    } else {
        engine::Log::error(std::string("CharacterThemes: \"") + key + "\" is not a 32-bit integer");
    }
}

// The fallback is for a key that is present but names nothing known; a missing key keeps the
// field's default instead.
void readKey(const Json& obj, const char* key, LanguageKey& out, LanguageKey fallback) {
    if (!member(obj, key)) {
        return;
    }
    std::string name;
    readText(obj, key, name);
    out = LanguageKeyFromName(name).value_or(fallback);
}

// Empty pieces are kept: "1,,2" gives three and an empty text gives one. The pieces are views into
// text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto pos = text.find(sep, start);
        parts.push_back(
            text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
        if (pos == std::string_view::npos) {
            return parts;
        }
        start = pos + 1;
    }
}

// Anything but a whole decimal number from 0 to 255 reads as 0: " 12 " gives 12, while "256", "-1"
// and "12x" give 0.
std::uint8_t byteOf(std::string_view part) {
    while (!part.empty() && part.front() == ' ') {
        part.remove_prefix(1);
    }
    while (!part.empty() && part.back() == ' ') {
        part.remove_suffix(1);
    }
    unsigned value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value > 255) {
        return 0;
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

CharacterThemeNew CharacterThemeNew::Parse(const Json& obj) {
    CharacterThemeNew t;
    if (!obj.is_object()) {
        return t;
    }
    readInt(obj, "price", t.price);
    // A missing key leaves the kind free, but an unknown name makes it coins.
    if (member(obj, "unlockType")) {
        std::string name;
        readText(obj, "unlockType", name);
        t.unlockType = CharactersNew::ParseUnlockType(name).value_or(CharactersNew::UnlockTypeNew::coins);
    }
    readText(obj, "buttonBgSpriteName", t.buttonBgSpriteName);
    readText(obj, "buttonIconSpriteName", t.buttonIconSpriteName);
    readKey(obj, "unlockDescription", t.unlockDescription, LanguageKey::TAG_THEME_UNLOCK_DESCRIPTION);
    readKey(obj, "title", t.title, LanguageKey::TAG_SMOOTH_THEME_TITLE);
    readText(obj, "description", t.description);
    readInt(obj, "uiPriority", t.uiPriority);
    return t;
}

CharacterThemeNew::Color32 CharacterThemeNew::StringToColor32(std::string_view text) {
    auto parts = split(text, ',');
    // "255,128,0" has three pieces and gives all zeros, alpha included; pieces after the fourth
    // are ignored.
    if (parts.size() < 4) {
        return {};
    }
    return {byteOf(parts[0]), byteOf(parts[1]), byteOf(parts[2]), byteOf(parts[3])};
}

std::string CharacterThemeNew::Color32ToString(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}
