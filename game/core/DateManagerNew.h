#pragma once

#include <cstdint>
#include <string>

// Calendar helpers for server time stamps (whole seconds since 1970-01-01 00:00) and
// the count-downs to the next day, week and weekly event. Dates are microseconds since
// 1970-01-01 00:00 without a time-zone mark, like the rest of the game's dates.
class DateManagerNew {
public:
    using DateTime = std::int64_t;
    using TimeSpan = std::int64_t; // microseconds

    static constexpr std::int64_t kSecond = 1'000'000;
    static constexpr std::int64_t kDay = 86'400 * kSecond;

    static DateTime TranslateServeTimeStampToDateTime(std::int64_t timeStamp);
    static int TranslateDateTimeToTimeStamp(DateTime date);
    static double CalcDeltaTime(DateTime date);
    static double CalcDeltaTimeOfStamp(std::int64_t timeStamp) {
        return CalcDeltaTime(TranslateServeTimeStampToDateTime(timeStamp));
    }
    // To 00:00 of the first day of the next week (Sunday-first when the flag is set).
    static TimeSpan CalcRemainTimeToWeekend(DateTime date, bool sundayFirst);
    // The stamp advanced by the real time since it was received, to next Monday 00:00.
    static TimeSpan CalcRemainTimeToWeekend(std::int64_t timeStamp, double receivedAtRealtime);
    // "51:04:05 <suffix>" for 2 days 3 h 4 min 5 s; empty when the span is negative.
    static std::string FormatTopRunRemain(TimeSpan span, const std::string& suffix);
    // The weekly leaderboard's count-down: the span to next Monday 00:00 followed by the
    // text of UI_SCREEN_RANK_LEFT.
    static std::string TopRunRemainTimeToString(std::int64_t timeStamp, double receivedAtRealtime);
    static int TheDayAfterTomorrow();
    static int NextSaturday();
    static int CalcWeekOfYear(DateTime date, bool sundayFirst);

    // 0 for Sunday ... 6 for Saturday.
    static int DayOfWeek(DateTime date);
    static int DayOfYear(DateTime date);
    static DateTime StartOfDay(DateTime date);
};
