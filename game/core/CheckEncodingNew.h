#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The digest that protects the profile's slot files.
class CheckEncodingNew {
public:
    static std::vector<std::uint8_t> ComputeSHA1(std::span<const std::uint8_t> bytes);
    // The text is hashed as UTF-8, which is how the game holds all its texts.
    static std::vector<std::uint8_t> ComputeSHA1(std::string_view text);
};
