/*
 * Supplies random numbers in two ways: a 64-bit Mersenne Twister shared by the whole program, and
 * SeededRandom objects that each carry their own table. Every SeededRandom draw comes from
 * internalSample, and the other methods scale or return that one sample. An empty integer range
 * returns at once without drawing, so it does not move the sequence on.
 */
#include "engine/core/Random.h"

#include <cstdlib>
#include <limits>
#include <random>

namespace engine {
namespace {
std::mt19937_64& globalGenerator() {
    // The fixed start value makes each run draw the same numbers until seed is called.
    static std::mt19937_64 gen(0x5eedULL);
    return gen;
}
} // namespace

void Random::seed(std::uint64_t seed) {
    globalGenerator().seed(seed);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened to 64 bits because the span can exceed int. For range(-2, 3) the span is 5, pick is
    // 0 to 4 and the result -2 to 2.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    auto pick = globalGenerator()() % span;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    constexpr std::uint64_t kMax = (1u << 24) - 1;
    return static_cast<float>(globalGenerator()() >> 40) / static_cast<float>(kMax);
}

SeededRandom::SeededRandom(int seed) {
    constexpr int kBig = std::numeric_limits<int>::max();
    constexpr int kSeed = 161803398;
    // abs of the smallest int would overflow, so it is replaced. Seeds 5 and -5 give the same
    // sequence.
    int subtraction = seed == std::numeric_limits<int>::min() ? kBig : std::abs(seed);
    int mj = kSeed - subtraction;
    seedArray_[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the slots 21, 42, 8 and so on cover 1 to 54 once each;
        // slot 0 stays unused.
        int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = mj - mk;
        if (mk < 0) {
            mk += kBig;
        }
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Wrap-around arithmetic is part of the algorithm; do it unsigned.
            auto v =
                static_cast<unsigned>(seedArray_[i]) - static_cast<unsigned>(seedArray_[1 + (i + 30) % 55]);
            seedArray_[i] = static_cast<int>(v);
            if (seedArray_[i] < 0) {
                seedArray_[i] += kBig;
            }
        }
    }
}

int SeededRandom::internalSample() {
    constexpr int kBig = std::numeric_limits<int>::max();
    int locINext = inext_ + 1;
    if (locINext >= 56) {
        locINext = 1;
    }
    int locINextp = inextp_ + 1;
    if (locINextp >= 56) {
        locINextp = 1;
    }
    auto diff = static_cast<unsigned>(seedArray_[locINext]) - static_cast<unsigned>(seedArray_[locINextp]);
    int ret = static_cast<int>(diff);
    // Keeps the sample below kBig, so nextDouble stays below 1 and next never returns its
    // exclusive bound.
    if (ret == kBig) {
        ret--;
    }
    if (ret < 0) {
        ret += kBig;
    }
    seedArray_[locINext] = ret;
    inext_ = locINext;
    inextp_ = locINextp;
    return ret;
}

int SeededRandom::next() {
    return internalSample();
}

double SeededRandom::nextDouble() {
    return internalSample() * (1.0 / std::numeric_limits<int>::max());
}

int SeededRandom::next(int maxExclusive) {
    if (maxExclusive <= 0) {
        return 0;
    }
    return static_cast<int>(nextDouble() * maxExclusive);
}

int SeededRandom::next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    auto range = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    return static_cast<int>(minInclusive +
                            static_cast<std::int64_t>(nextDouble() * static_cast<double>(range)));
}

} // namespace engine
