/*
 * Gathers unrelated helpers for text, object paths, value masking and a debug bar. The text
 * helpers return new strings and leave the caller's untouched. GetLongNameList builds on
 * GetLongName, and the session mask drawn here is what EncryptDecryptXORValue applies in both
 * directions.
 */
#include "game/core/UtilsNew.h"

#include "engine/core/Screen.h"
#include "engine/debug/ImmediateGui.h"
#include "game/core/PlayerInfoNew.h"

#include <cctype>
#include <random>

std::string UtilsNew::toTitleCase(const std::string& text) {
    std::string out = text;
    std::size_t i = 0;
    while (i < out.size()) {
        while (i < out.size() && !std::isalpha(static_cast<unsigned char>(out[i]))) {
            ++i;
        }
        std::size_t start = i;
        bool allUpper = true;
        // A word runs from its first letter to the next white space, so "hello-world" becomes
        // "Hello-world". Digits and punctuation do not clear allUpper, which keeps "R2D2" as it
        // is.
        while (i < out.size() && !std::isspace(static_cast<unsigned char>(out[i]))) {
            if (std::islower(static_cast<unsigned char>(out[i]))) {
                allUpper = false;
            }
            ++i;
        }
        // Words written entirely in capitals are taken for acronyms and kept.
        if (allUpper || start >= i) {
            continue;
        }
        out[start] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[start])));
        for (std::size_t k = start + 1; k < i; ++k) {
            out[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[k])));
        }
    }
    return out;
}

int UtilsNew::GetXorRandomValueForThisSession() {
    // Drawn from the system's entropy, not the seeded game generator, so that seeding
    // runs for repeatability does not make the mask predictable.
    static const int mask = [] {
        std::random_device rd;
        // Gives 1000 to 30999, so the mask is never 0, which would leave values unchanged. It must
        // stay fixed for the process, since XOR restores a value only with the same mask; masked
        // values are therefore not fit for saving between launches.
        return static_cast<int>(rd() % 30000u) + 1000;
    }();
    return mask;
}

std::string UtilsNew::GetLongName(const engine::GameObject* object) {
    if (!object) {
        return "";
    }
    // Recursion climbs to the root, whose missing parent yields "", so the path starts with "/".
    return GetLongName(object->parent()) + "/" + object->name();
}

std::string UtilsNew::GetLongNameList(const std::vector<const engine::Component*>& components) {
    std::string out;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i) {
            out += ", ";
        }
        // A null component still takes its place in the list as an empty entry, as in "/A, , /B".
        out += GetLongName(components[i] ? &components[i]->gameObject() : nullptr);
    }
    return out;
}

std::string UtilsNew::GetIntBinaryString(int value) {
    auto bits = static_cast<unsigned>(value);
    std::string out(32, '0');
    for (int i = 0; i < 32; ++i) {
        // The highest bit comes first: 5 sets characters 29 and 31 and ends in "101", and -1 gives
        // 32 ones.
        if (bits & (1u << (31 - i))) {
            out[static_cast<std::size_t>(i)] = '1';
        }
    }
    return out;
}

std::int64_t UtilsNew::StringToDateTime(const std::string& text, std::int64_t defaultDate) {
    if (text.empty()) {
        return defaultDate;
    }
    return PlayerInfoNew::ParseDateTime(text).value_or(defaultDate);
}

void UtilsNew::Bar(const std::string& text, float ratio, int offset, engine::Color colour) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // The row height equals the step per offset, so bars with successive offsets touch without
    // overlapping. On a screen 800 wide, ratio 0.5 gives a width of 390.
    const glm::vec4 rect(10, h - 30 - 20 * static_cast<float>(offset), (w - 20) * ratio, 20);
    engine::ImmediateGui::box(rect, colour);
    engine::ImmediateGui::button(rect, text);
}

std::string UtilsNew::toUpper(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is required, as toupper is undefined for negative values other
        // than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}
