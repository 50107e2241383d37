/*
 * Holds a colour as four floats, opaque white by default, with blending, products and exact
 * comparison.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        // Maps 0 to 0 and 255 to exactly 1; 51 gives 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    static Color lerp(const Color& x, const Color& y, float t) {
        // Keeps the blend between its two ends: t = 1.5 gives the same as 1.
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too, and nothing is clamped, so results may exceed 1.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace engine
