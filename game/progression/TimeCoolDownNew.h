#pragma once

#include <cstdint>
#include <string>

// A cool-down that counts to a moment in universal time and keeps that moment in the
// settings store, so it survives a restart. The moment is stored as invariant UTC text
// "yyyy-MM-dd HH:mm:ss"; text that cannot be read counts as over.
class TimeCoolDownNew {
public:
    TimeCoolDownNew(std::string key, int intervalSeconds);

    // The stored text, or the current time as text when nothing is stored.
    std::string NextFreeTimeStr() const;
    void NextFreeTimeStr(const std::string& text);

    void SetCoolDownTime();
    void ForceCoolingDownOver();
    bool IsCoolingDownOver() const;
    // Hours (within a day), minutes and seconds left: "{0:D2}:{1:D2}:{2:D2}".
    std::string GetCoolingDownTime3() const;
    // Minutes and seconds left: "{0:D2}:{1:D2}".
    std::string GetCoolingDownTime2() const;

    const std::string& prefsKey() const { return prefsKey_; }
    int interval() const { return interval_; }
    // Microseconds of UTC; the smallest value when the stored text was unreadable.
    std::int64_t TargetTime() const { return targetTime_; }

    static std::string FormatUtc(std::int64_t utcMicros);
    static bool ParseUtc(const std::string& text, std::int64_t& utcMicros);

private:
    void store(std::int64_t utcMicros);
    std::int64_t secondsLeft() const;

    std::string prefsKey_;
    int interval_ = 0;
    std::int64_t targetTime_ = 0;
};
