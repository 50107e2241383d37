/*
 * Builds display strings from plain values and patterns. D2, D3 and Grouped share padded(), which
 * fills up the digits before it adds the sign. The clocks join D2 results without carrying, so 75
 * seconds prints as 75. Arg fills one numbered marker per call, and Arg0 is its index 0 case.
 */
#include "game/core/TextFormatNew.h"

#include <cmath>
#include <limits>

namespace {

std::string padded(std::int64_t value, std::size_t width) {
    // The magnitude of INT64_MIN does not fit in int64, so it is printed unsigned.
    bool negative = value < 0;
    // Adding 1 before negating keeps the step inside int64; the 1 is given back once the number is
    // unsigned.
    std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // The width counts digits without the sign, so -5 at width 2 gives "-05".
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

} // namespace

std::string TextFormatNew::D2(std::int64_t value) {
    return padded(value, 2);
}

std::string TextFormatNew::D3(std::int64_t value) {
    return padded(value, 3);
}

std::string TextFormatNew::Grouped(std::int64_t value) {
    std::string text = padded(value, 1);
    std::size_t first = text[0] == '-' ? 1 : 0;
    // Works from the right so that positions still to be visited don't shift: "1234567" becomes
    // "1234,567", then "1,234,567". Starting the limit at first keeps a comma from following the
    // sign, as in "-123,456".
    for (std::size_t i = text.size(); i > first + 3; i -= 3) {
        text.insert(i - 3, 1, ',');
    }
    return text;
}

std::string TextFormatNew::Clock3(std::int64_t hours, std::int64_t minutes, std::int64_t seconds) {
    return D2(hours) + ":" + D2(minutes) + ":" + D2(seconds);
}

std::string TextFormatNew::Clock2(std::int64_t minutes, std::int64_t seconds) {
    return D2(minutes) + ":" + D2(seconds);
}

std::string TextFormatNew::CountDownDigit(float secondsLeft) {
    double up = std::ceil(static_cast<double>(secondsLeft));
    // NaN and infinity have no whole number to show. Finite values are clamped below because
    // casting a double outside the int range is undefined.
    if (!std::isfinite(up)) {
        return "0";
    }
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
    return std::to_string(static_cast<int>(up > kMax ? kMax : (up < kMin ? kMin : up)));
}

std::string TextFormatNew::Arg0(std::string_view pattern, std::string_view arg) {
    return Arg(pattern, 0, arg);
}

std::string TextFormatNew::Arg(std::string_view pattern, int index, std::string_view arg) {
    const std::string mark = "{" + std::to_string(index) + "}";
    std::string out;
    out.reserve(pattern.size() + arg.size());
    for (std::size_t i = 0; i < pattern.size();) {
        // Scans the pattern and not the output, so a marker inside arg is left alone in this call.
        // A later call for another index does see it. Near the end compare() shortens its range,
        // so it can't read past the pattern.
        if (pattern.compare(i, mark.size(), mark) == 0) {
            out += arg;
            i += mark.size();
        } else {
            out += pattern[i++];
        }
    }
    return out;
}
