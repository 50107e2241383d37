/*
 * Converts colours and byte arrays to text, and colours back again. StringToColor32 splits at
 * commas first and checks the count before parseByte looks at any part, so a wrong count gives the
 * default colour while a bad part among four throws.
 */
#include "game/core/StringUtilityNew.h"

#include <charconv>
#include <vector>

namespace {
std::uint8_t parseByte(std::string_view part) {
    // Parsed as an int so that 256 or -1 is read whole and then refused by the range test. Spaces
    // and empty parts fail as well.
    int value = -1;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || value < 0 || value > 255) {
        throw StringUtilityNew::BadByte("not a byte: \"" + std::string(part) + "\"");
    }
    return static_cast<std::uint8_t>(value);
}
} // namespace

std::string StringUtilityNew::Color32ToString(Color32 c) {
    // to_string promotes each byte to int, so digits are written: r 255, g 128, b 0, a 64 gives
    // "64,0,128,255".
    return std::to_string(c.a) + "," + std::to_string(c.b) + "," + std::to_string(c.g) + "," +
           std::to_string(c.r);
}

StringUtilityNew::Color32 StringUtilityNew::StringToColor32(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // The piece after the last comma counts even when empty: "1,2,3," has four parts, and the
        // last one throws.
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (parts.size() != 4) {
        return {};
    }
    Color32 c;
    c.a = parseByte(parts[0]);
    c.b = parseByte(parts[1]);
    c.g = parseByte(parts[2]);
    c.r = parseByte(parts[3]);
    return c;
}

std::string StringUtilityNew::ToHexString(std::span<const std::uint8_t> bytes, bool lowerCase) {
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: 0x3F gives "3F".
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}
