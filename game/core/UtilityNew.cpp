/*
 * Provides a layer call passed straight to the engine, a digit count and a version comparison.
 * CompareVersions splits both texts at the dots, converts the parts pair by pair with toInt and
 * stops at the first pair that differs.
 */
#include "game/core/UtilityNew.h"

#include "engine/core/GameObject.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

void UtilityNew::SetLayerRecursively(engine::GameObject& object, int layer) {
    object.setLayerRecursively(layer);
}

int UtilityNew::NumberOfDigits(int value) {
    // Widened before negating, because the negated int minimum does not fit in an int.
    std::int64_t v = value < 0 ? -static_cast<std::int64_t>(value) : value;
    int digits = 1;
    while (v >= 10) {
        v /= 10;
        ++digits;
    }
    return digits;
}

namespace {
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto dot = s.find('.', start);
        // At the last part dot is npos, and substr cuts the oversized length to the end of the
        // text. A trailing dot yields an empty part, which toInt refuses by exception.
        parts.push_back(s.substr(start, dot - start));
        if (dot == std::string::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

int toInt(const std::string& part) {
    std::size_t used = 0;
    long long v = std::stoll(part, &used);
    // stoll stops quietly at the first character it can't use, so "7b" converts to 7 with used at
    // 1 of 2; comparing the sizes catches that.
    if (used != part.size() || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        throw std::invalid_argument("version part is not a number: " + part);
    }
    return static_cast<int>(v);
}
} // namespace

int UtilityNew::CompareVersions(const std::string& left, const std::string& right) {
    auto a = split(left);
    auto b = split(right);
    std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // A missing part counts as 0, so "1.0" equals "1.0.0".
        std::int64_t x = i < a.size() ? toInt(a[i]) : 0;
        std::int64_t y = i < b.size() ? toInt(b[i]) : 0;
        if (x != y) {
            std::int64_t d = x - y;
            // The difference of two ints can exceed the int range; clamping keeps its sign, where
            // a plain narrowing could flip it.
            return static_cast<int>(std::clamp<std::int64_t>(d, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
        }
    }
    return 0;
}
