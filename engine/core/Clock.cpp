/*
 * Gives UTC time and the local offset from the system, or from two stored numbers while the fake
 * flag is set.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
bool gFake = false;
std::int64_t gFakeUtc = 0;
std::int64_t gFakeOffset = 0;
} // namespace

std::int64_t Clock::utcNowMicros() {
    if (gFake) {
        return gFakeUtc;
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::localOffsetSeconds() {
    if (gFake) {
        return gFakeOffset;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC with daylight saving included, so one hour ahead gives 3600.
    return local.tm_gmtoff;
}

void Clock::setFake(std::int64_t utcMicros, std::int64_t offsetSeconds) {
    gFake = true;
    gFakeUtc = utcMicros;
    gFakeOffset = offsetSeconds;
}

void Clock::advanceFake(std::int64_t micros) {
    // Leaves the flag alone, so the change shows only while the fake is on.
    gFakeUtc += micros;
}
void Clock::useSystem() {
    gFake = false;
}
bool Clock::isFake() {
    return gFake;
}

} // namespace engine
