#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// 32-bit values from tables, files and reports are summed in 64 bits and pinned to the
// int range, so a large amount can never wrap or overflow.
class SatIntNew {
public:
    static constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    static constexpr std::int64_t kMax = std::numeric_limits<int>::max();

    static int narrow(std::int64_t v) { return static_cast<int>(std::clamp(v, kMin, kMax)); }
    static int add(int a, int b) { return narrow(static_cast<std::int64_t>(a) + b); }
    static int sub(int a, int b) { return narrow(static_cast<std::int64_t>(a) - b); }
    // Nearest int, ties to even (the default rounding mode); NaN gives 0.
    static int fromDouble(double v) {
        if (std::isnan(v)) {
            return 0;
        }
        double r = std::nearbyint(v);
        if (r <= static_cast<double>(kMin)) {
            return static_cast<int>(kMin);
        }
        if (r >= static_cast<double>(kMax)) {
            return static_cast<int>(kMax);
        }
        return static_cast<int>(r);
    }
    // Truncated toward zero; a value that is not finite gives the smallest int.
    static int truncOrMin(double v) {
        if (!std::isfinite(v)) {
            return static_cast<int>(kMin);
        }
        double t = std::trunc(v);
        return static_cast<int>(std::clamp(t, static_cast<double>(kMin), static_cast<double>(kMax)));
    }
};
