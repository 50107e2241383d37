#pragma once

#include <vector>

#include "game/progression/DailyLandingAwardNew.h"

// Minimal sign-in calendar: one award per day, filled by the progression loader.
class DailyLandingAwardsNew {
public:
    inline static std::vector<DailyLandingAwardNew> awards;
};
