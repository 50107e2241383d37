/*
 * Keeps cool-down timers by text key behind one instance created on first use. AddNewTime has to
 * register a key before SetFreeTime can restart it; the queries answer an unknown key with false
 * or empty text.
 */
#include "game/screens/WatchFreeViewSystemNew.h"

#include <memory>

namespace {
std::unique_ptr<WatchFreeViewSystemNew>& instance() {
    static std::unique_ptr<WatchFreeViewSystemNew> system;
    return system;
}
} // namespace

WatchFreeViewSystemNew& WatchFreeViewSystemNew::Instance() {
    auto& system = instance();
    if (!system) {
        system = std::make_unique<WatchFreeViewSystemNew>();
    }
    return *system;
}

// Destroys the timers with the instance, so references from earlier Instance() calls dangle; the
// next call builds an empty system.
void WatchFreeViewSystemNew::ResetInstance() {
    instance().reset();
}

void WatchFreeViewSystemNew::AddNewTime(const std::string& key, int intervalSeconds) {
    // The key goes in twice, for the map and for the timer itself. A key already present keeps its
    // old interval.
    times.try_emplace(key, key, intervalSeconds);
}

void WatchFreeViewSystemNew::RemoveTime(const std::string& key) {
    times.erase(key);
}

void WatchFreeViewSystemNew::SetFreeTime(const std::string& key) {
    if (auto it = times.find(key); it != times.end()) {
        it->second.SetCoolDownTime();
    }
}

bool WatchFreeViewSystemNew::IsCoolingDownOver(const std::string& key) const {
    const auto it = times.find(key);
    return it != times.end() && it->second.IsCoolingDownOver();
}

std::string WatchFreeViewSystemNew::GetCoolingDownTime(const std::string& key) const {
    const auto it = times.find(key);
    return it == times.end() ? std::string() : it->second.GetCoolingDownTime2();
}
