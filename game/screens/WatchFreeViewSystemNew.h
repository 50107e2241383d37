#pragma once

#include "game/progression/TimeCoolDownNew.h"

#include <map>
#include <string>

// Named cool-downs for free videos, each kept in the settings store under its own key.
class WatchFreeViewSystemNew {
public:
    static WatchFreeViewSystemNew& Instance();
    static void ResetInstance();

    // Adds a timer for the key unless the key already has one.
    void AddNewTime(const std::string& key, int intervalSeconds);
    void RemoveTime(const std::string& key);
    // Starts the key's cool-down again.
    void SetFreeTime(const std::string& key);
    // False for a key without a timer.
    bool IsCoolingDownOver(const std::string& key) const;
    // "mm:ss" left, or the empty text for a key without a timer.
    std::string GetCoolingDownTime(const std::string& key) const;

    std::map<std::string, TimeCoolDownNew> times;
};
