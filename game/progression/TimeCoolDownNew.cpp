/*
 * Turns a wall-clock deadline into stored text and back. The constructor reads the saved text once
 * into targetTime_; after that the queries compare that field with the clock and do not go back to
 * the store. Starting or ending a cool-down goes through store(), which updates the field and the
 * text together.
 */
#include "game/progression/TimeCoolDownNew.h"

#include "engine/core/Clock.h"
#include "engine/io/SettingsStore.h"
#include "game/core/TextFormatNew.h"

#include <chrono>
#include <cstdio>
#include <limits>

namespace {

constexpr std::int64_t kMicros = 1'000'000;
// Marks a missing or unreadable moment. As the smallest 64-bit value it lies before the clock's
// reading, so IsCoolingDownOver() needs no special case for it.
constexpr std::int64_t kUnreadable = std::numeric_limits<std::int64_t>::min();

// Integer division drops toward zero, so a negative remainder needs one more step down: -1,500,000
// gives -1, then -2.
std::int64_t floorSeconds(std::int64_t micros) {
    std::int64_t s = micros / kMicros;
    if (micros % kMicros < 0) {
        --s;
    }
    return s;
}

} // namespace

// The hasKey test comes first because NextFreeTimeStr() answers with the current time when nothing
// is stored, which would parse as a real target.
TimeCoolDownNew::TimeCoolDownNew(std::string key, int intervalSeconds)
    : prefsKey_(std::move(key)), interval_(intervalSeconds) {
    // Nothing stored means never started, which reads as over.
    if (!engine::SettingsStore::instance().hasKey(prefsKey_) || !ParseUtc(NextFreeTimeStr(), targetTime_)) {
        targetTime_ = kUnreadable;
    }
}

std::string TimeCoolDownNew::NextFreeTimeStr() const {
    auto& store = engine::SettingsStore::instance();
    if (!store.hasKey(prefsKey_)) {
        return FormatUtc(engine::Clock::utcNowMicros());
    }
    return store.getString(prefsKey_);
}

void TimeCoolDownNew::NextFreeTimeStr(const std::string& text) {
    engine::SettingsStore::instance().setString(prefsKey_, text);
}

void TimeCoolDownNew::store(std::int64_t utcMicros) {
    // The store keeps whole seconds; keep the timer equal to what a restart reads back.
    targetTime_ = floorSeconds(utcMicros) * kMicros;
    NextFreeTimeStr(FormatUtc(targetTime_));
}

// The sum is cut to whole seconds: an interval of 60 set at 12:00:00.7 ends at 12:01:00.0.
void TimeCoolDownNew::SetCoolDownTime() {
    store(engine::Clock::utcNowMicros() + static_cast<std::int64_t>(interval_) * kMicros);
}

// One full second back keeps the target behind the clock, so the strict comparison in
// IsCoolingDownOver() holds at once.
void TimeCoolDownNew::ForceCoolingDownOver() {
    store(engine::Clock::utcNowMicros() - kMicros);
}

bool TimeCoolDownNew::IsCoolingDownOver() const {
    return engine::Clock::utcNowMicros() > targetTime_;
}

std::int64_t TimeCoolDownNew::secondsLeft() const {
    // Subtracting the clock from the smallest value would overflow, so the marker is answered
    // before the arithmetic.
    if (targetTime_ == kUnreadable) {
        return 0;
    }
    // Whole seconds toward zero, as a time span's parts are.
    return (targetTime_ - engine::Clock::utcNowMicros()) / kMicros;
}

// Whole days drop out: 90,061 seconds left gives 1, 1 and 1, not 25 hours.
std::string TimeCoolDownNew::GetCoolingDownTime3() const {
    std::int64_t left = secondsLeft();
    return TextFormatNew::Clock3(left / 3600 % 24, left / 60 % 60, left % 60);
}

std::string TimeCoolDownNew::GetCoolingDownTime2() const {
    std::int64_t left = secondsLeft();
    return TextFormatNew::Clock2(left / 60 % 60, left % 60);
}

std::string TimeCoolDownNew::FormatUtc(std::int64_t utcMicros) {
    using namespace std::chrono;
    sys_seconds tp{seconds(floorSeconds(utcMicros))};
    auto day = floor<days>(tp);
    year_month_day ymd{day};
    hh_mm_ss<seconds> hms{tp - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

bool TimeCoolDownNew::ParseUtc(const std::string& text, std::int64_t& utcMicros) {
    int y = 0;
    unsigned mo = 0, d = 0;
    int h = 0, mi = 0, s = 0;
    char tail = 0;
    // The extra %c catches trailing text: a seventh match, or fewer than six, is refused.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
        return false;
    }
    using namespace std::chrono;
    year_month_day ymd{year(y), month(mo), day(d)};
    // ok() refuses dates such as 30 February, which the field widths alone let through.
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
        return false;
    }
    // 1970-01-02 00:01:05 gives 86,400 + 60 + 5 = 86,465 seconds. The LL factors keep the product
    // in 64 bits, since day 24,856 already passes the 32-bit limit.
    std::int64_t secs = sys_days(ymd).time_since_epoch().count() * 86400LL + (h * 60LL + mi) * 60LL + s;
    utcMicros = secs * kMicros;
    return true;
}
