#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The number and flag text forms shared by the profile file and its encoders:
// decimal integers with an optional sign and surrounding white space, and the
// flags "True"/"False" (read in any letter case).
class TextParse {
public:
    static std::optional<std::int32_t> parseInt(std::string_view text);
    static std::optional<std::int64_t> parseLong(std::string_view text);
    static std::optional<bool> parseBool(std::string_view text);
    static const char* boolText(bool value) { return value ? "True" : "False"; }
    static std::vector<std::string> split(std::string_view text, char separator);
    static std::string_view trim(std::string_view text);
};
