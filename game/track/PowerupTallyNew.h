#pragma once

#include <map>
#include <string>

// How many times each power-up kind started in this process (pickups, head starts and
// rides alike), for the run report.
class PowerupTallyNew {
public:
    static void Count(const std::string& kind) { counts()[kind] += 1; }
    static const std::map<std::string, int>& Counts() { return counts(); }
    static void Reset() { counts().clear(); }

private:
    static std::map<std::string, int>& counts() {
        static std::map<std::string, int> c;
        return c;
    }
};
