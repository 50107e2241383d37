#pragma once

#include <cstdint>

namespace engine {

// The global random generator shared by game code. Seedable so runs repeat.
class Random {
public:
    static void seed(std::uint64_t seed);
    // An integer in [min, max); returns min when the range is empty.
    static int range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float range(float min, float max);
    // A float in [0, 1].
    static float value();
};

// A separately seeded generator with the familiar subtractive algorithm, so a
// component can own a sequence that nothing else disturbs.
class SeededRandom {
public:
    explicit SeededRandom(int seed);
    // A non-negative integer below maxExclusive (0 when maxExclusive <= 0).
    int next(int maxExclusive);
    int next(int minInclusive, int maxExclusive);
    // A non-negative integer below 2^31 - 1.
    int next();
    double nextDouble();

private:
    int internalSample();
    int seedArray_[56] = {};
    int inext_ = 0;
    int inextp_ = 21;
};

} // namespace engine
