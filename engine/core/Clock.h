#pragma once

#include <cstdint>

namespace engine {

// Wall-clock time in UTC and the local offset. Tests install a fake time so that
// nothing depends on the day the tests run.
class Clock {
public:
    // Microseconds since 1970-01-01 00:00 UTC.
    static std::int64_t utcNowMicros();
    // Offset of local time from UTC, in seconds.
    static std::int64_t localOffsetSeconds();
    static std::int64_t localNowMicros() { return utcNowMicros() + localOffsetSeconds() * 1'000'000; }

    static void setFake(std::int64_t utcMicros, std::int64_t localOffsetSeconds = 0);
    static void advanceFake(std::int64_t micros);
    static void useSystem();
    static bool isFake();
};

} // namespace engine
