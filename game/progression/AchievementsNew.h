#pragma once

// Minimal achievement table: the profile sizes its achievement lists from this count,
// which the achievement loader sets before the profile is first used.
class AchievementsNew {
public:
    inline static int NUMBER_OF_ACHIEVEMENTS = 0;
};
