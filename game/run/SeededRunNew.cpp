/*
 * Seeds the random generator and fakes the clock; after Begin, Advance adds frame seconds as
 * microseconds (0.5 becomes 500000).
 */
#include "game/run/SeededRunNew.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

void SeededRunNew::Begin(std::uint64_t seed) {
    engine::Random::seed(seed);
    engine::Clock::setFake(kStartMicros);
}

void SeededRunNew::Advance(float deltaTime) {
    engine::Clock::advanceFake(static_cast<std::int64_t>(static_cast<double>(deltaTime) * 1e6));
}
