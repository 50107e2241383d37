#pragma once

#include "game/progression/DailyLandingAwardNew.h"

#include <vector>

// Minimal sign-in calendar: one award per day, filled by the progression loader.
class DailyLandingAwardsNew {
public:
    // Builds the calendar from "Json/dailyLanding"; false, table unchanged, when the
    // resource is missing, empty or not a non-empty list.
    static bool LoadFile();
    inline static std::vector<DailyLandingAwardNew> awards;
};
