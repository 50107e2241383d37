/*
 * Turns server stamps into microsecond dates and derives days, weeks and count-downs from them by
 * integer arithmetic. Whole days come from floor division, so dates before 1970 fall in the right
 * day too. Weekday numbers give the distance to a target midnight, and a count-down is that target
 * minus the date. Conversions clamp at the ends of their range, and no state is kept between
 * calls.
 */
#include "game/core/DateManagerNew.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "game/core/LanguageKey.h"
#include "game/core/Strings.h"

#include <chrono>
#include <cstdio>
#include <limits>

namespace {

// Rounds toward negative infinity, where plain division cuts toward zero: one microsecond before
// 1970 belongs to day -1, not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Compares with the limit before adding, because signed overflow is undefined and could not be
// detected afterwards.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return a + b;
}

// Clamps to int, so a date beyond January 2038 comes back as the int maximum instead of wrapping
// to a negative number.
int toWholeSeconds(std::int64_t micros) {
    std::int64_t s = micros / DateManagerNew::kSecond; // cut toward zero
    if (s > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (s < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(s);
}

} // namespace

DateManagerNew::DateTime DateManagerNew::TranslateServeTimeStampToDateTime(std::int64_t timeStamp) {
    // The largest count of seconds whose product with kSecond still fits 64 bits.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / kSecond;
    if (timeStamp > kLimit) {
        timeStamp = kLimit;
    } else if (timeStamp < -kLimit) {
        timeStamp = -kLimit;
    }
    return timeStamp * kSecond;
}

int DateManagerNew::TranslateDateTimeToTimeStamp(DateTime date) {
    return toWholeSeconds(date);
}

DateManagerNew::DateTime DateManagerNew::StartOfDay(DateTime date) {
    return floorDiv(date, kDay) * kDay;
}

int DateManagerNew::DayOfWeek(DateTime date) {
    std::int64_t days = floorDiv(date, kDay);
    // Day 0 gives 4, Thursday. Day -5 gives -1, because the remainder keeps the sign, and the next
    // line lifts it to 6, Saturday.
    std::int64_t dow = (days + 4) % 7; // 1970-01-01 was a Thursday
    return static_cast<int>(dow < 0 ? dow + 7 : dow);
}

int DateManagerNew::DayOfYear(DateTime date) {
    using namespace std::chrono;
    sys_days day{days{floorDiv(date, kDay)}};
    year_month_day ymd{day};
    sys_days jan1{ymd.year() / January / 1};
    return static_cast<int>((day - jan1).count()) + 1;
}

// Seconds left until the next midnight; a date exactly at midnight gives the full 86400, not 0.
double DateManagerNew::CalcDeltaTime(DateTime date) {
    DateTime midnight = StartOfDay(date) + kDay;
    return static_cast<double>(midnight - date) / static_cast<double>(kSecond);
}

DateManagerNew::TimeSpan DateManagerNew::CalcRemainTimeToWeekend(DateTime date, bool sundayFirst) {
    int w = DayOfWeek(date);
    if (!sundayFirst) {
        // Sunday 0 becomes 6 and Monday 1 becomes 0, so 7 - w counts the days to the next Monday.
        w = (w + 6) % 7; // Monday first
    }
    // On the first day of the week w is 0 and the target lies seven days ahead, so the span is
    // always positive.
    DateTime target = StartOfDay(date) + (7 - w) * kDay;
    return target - date;
}

DateManagerNew::TimeSpan DateManagerNew::CalcRemainTimeToWeekend(std::int64_t timeStamp,
                                                                 double receivedAtRealtime) {
    // receivedAtRealtime must come from the same realtimeSinceStartup clock; the difference then
    // moves the stamp forward to the present without reading the calendar clock.
    double elapsed = engine::Time::realtimeSinceStartup() - receivedAtRealtime;
    DateTime date = saturatingAdd(TranslateServeTimeStampToDateTime(timeStamp),
                                  static_cast<std::int64_t>(elapsed * static_cast<double>(kSecond)));
    return CalcRemainTimeToWeekend(date, false);
}

std::string DateManagerNew::TopRunRemainTimeToString(std::int64_t timeStamp, double receivedAtRealtime) {
    return FormatTopRunRemain(CalcRemainTimeToWeekend(timeStamp, receivedAtRealtime),
                              Strings::Get(LanguageKey::UI_SCREEN_RANK_LEFT));
}

std::string DateManagerNew::FormatTopRunRemain(TimeSpan span, const std::string& suffix) {
    if (span < 0) {
        return "";
    }
    std::int64_t totalSeconds = span / kSecond;
    std::int64_t days = totalSeconds / 86'400;
    std::int64_t hours = totalSeconds / 3'600 % 24;
    std::int64_t minutes = totalSeconds / 60 % 60;
    std::int64_t seconds = totalSeconds % 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld ", static_cast<long long>(days * 24 + hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
    return buffer + suffix;
}

// Seconds to the midnight that opens the day after tomorrow: at 18:00 that is 6 + 24 = 30 hours,
// or 108000.
int DateManagerNew::TheDayAfterTomorrow() {
    DateTime now = engine::Clock::utcNowMicros();
    return toWholeSeconds(StartOfDay(now) + 2 * kDay - now);
}

int DateManagerNew::NextSaturday() {
    DateTime now = engine::Clock::utcNowMicros();
    DateTime today = StartOfDay(now);
    constexpr std::int64_t kHalfPastNoon = (12 * 3600 + 30 * 60) * kSecond;
    int dow = DayOfWeek(now);
    DateTime target = 0;
    if (dow == 6) {
        bool beforeNoon = now - today < 12 * 3600 * kSecond;
        target = today + (beforeNoon ? 0 : 7 * kDay) + kHalfPastNoon;
    } else {
        // Sunday (0) adds six days and Friday (5) adds one, both landing on Saturday at 12:30.
        target = today + (6 - dow) * kDay + kHalfPastNoon;
    }
    return toWholeSeconds(target - now);
}

int DateManagerNew::CalcWeekOfYear(DateTime date, bool sundayFirst) {
    // DayOfYear starts at 1, so going back one day less than its value lands on 1 January.
    DateTime jan1 = StartOfDay(date) - static_cast<std::int64_t>(DayOfYear(date) - 1) * kDay;
    int j = DayOfWeek(jan1);
    if (!sundayFirst) {
        j = (j + 6) % 7;
    }
    // j counts the days of the first week that belong to the old year, so a partial first week is
    // week 1. With 1 January on a Thursday and Monday first, j is 3: 4 January gives (7 + 6) / 7 =
    // 1, and Monday 5 January gives (8 + 6) / 7 = 2.
    int n = DayOfYear(date) + j;
    return (n + 6) / 7;
}
