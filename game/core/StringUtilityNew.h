#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Text forms of colours and bytes kept in saved data.
class StringUtilityNew {
public:
    struct Color32 {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Color32&, const Color32&) = default;
    };
    struct BadByte : std::invalid_argument {
        using std::invalid_argument::invalid_argument;
    };

    // "a,b,g,r": the four bytes as decimals, alpha first and red last.
    static std::string Color32ToString(Color32 color);
    // Reads that form back; any other number of parts gives transparent black, and a
    // part that is not a byte (0 to 255) throws BadByte.
    static Color32 StringToColor32(std::string_view text);
    // Two hexadecimal digits per byte.
    static std::string ToHexString(std::span<const std::uint8_t> bytes, bool lowerCase);
};
