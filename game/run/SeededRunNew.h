#pragma once

#include <cstdint>

// A seeded process repeats exactly: the engine's random generator takes the seed, and
// the wall clock (which some parts seed themselves from) starts at a fixed instant and
// moves on with the frames.
class SeededRunNew {
public:
    static constexpr std::int64_t kStartMicros = 1'735'689'600'000'000; // 2025-01-01 00:00 UTC

    static void Begin(std::uint64_t seed);
    // The clock moves on by a frame's time.
    static void Advance(float deltaTime);
};
