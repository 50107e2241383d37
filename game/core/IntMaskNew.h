#pragma once

#include <cstdint>

// One 32-bit integer read and written bit by bit.
class IntMaskNew {
public:
    IntMaskNew(int value = 0) : mask(static_cast<std::uint32_t>(value)) {}
    operator int() const { return static_cast<int>(mask); }
    bool get(int bit) const { return (mask >> (bit & 31)) & 1u; }
    void set(int bit, bool on) {
        std::uint32_t b = 1u << (bit & 31);
        mask = on ? (mask | b) : (mask & ~b);
    }
    std::uint32_t mask;
};
