#pragma once

#include "game/progression/DailyLandingAwardNew.h"

#include <vector>

// Minimal sign-in calendar: one award per day, filled by the progression loader.
class DailyLandingAwardsNew {
public:
    inline static std::vector<DailyLandingAwardNew> awards;
};
