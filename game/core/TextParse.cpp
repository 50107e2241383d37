/*
 * Turns stored text into numbers, flags and parts, reporting unusable input as an empty optional
 * instead of throwing. The parsers trim first, and parseInt narrows what parseLong accepted, so
 * both follow the same syntax. split does not trim, which leaves white space in its parts.
 */
#include "game/core/TextParse.h"

#include "game/core/EnumNames.h"

#include <limits>

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

// The result is a view into the caller's characters, so they must outlive it.
std::string_view TextParse::trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::int64_t> TextParse::parseLong(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        // One sign at most is taken off; a second sign, or a space after the first, fails the
        // digit check below.
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulate toward the negative side so that the minimum value fits.
    std::int64_t value = 0;
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. With value
        // -922337203685477580, digit 8 passes and lands exactly on the minimum, while digit 9
        // makes the limit -922337203685477579 and is refused.
        if (value < (lowest + digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart in int64, so "9223372036854775808" is refused
        // while the same digits with '-' are accepted.
        if (value == lowest) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

std::optional<std::int32_t> TextParse::parseInt(std::string_view text) {
    auto value = parseLong(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::optional<bool> TextParse::parseBool(std::string_view text) {
    text = trim(text);
    if (EnumText::equalsIgnoreCase(text, "true")) {
        return true;
    }
    if (EnumText::equalsIgnoreCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

// Empty parts are kept: "a,,b," gives "a", "", "b", "", and an empty text gives one empty part.
std::vector<std::string> TextParse::split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}
