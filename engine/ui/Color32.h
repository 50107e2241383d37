#pragma once

#include "engine/core/Color.h"

#include <cmath>
#include <cstdint>

namespace engine {

// An 8-bit-per-channel colour, the form vertex colours take in the interface's geometry.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    // Clamps each channel to [0, 1] and rounds to the nearest byte, halves to even.
    static std::uint8_t toByte(float v) {
        if (!(v > 0)) {
            return 0;
        }
        if (v >= 1) {
            return 255;
        }
        return static_cast<std::uint8_t>(std::nearbyint(v * 255.0f));
    }
    static Color32 from(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }
    Color toColor() const { return Color::fromBytes(r, g, b, a); }
    friend bool operator==(const Color32&, const Color32&) = default;
};

} // namespace engine
