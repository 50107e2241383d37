#pragma once

// Minimal achievement table: the profile sizes its achievement lists from this count,
// which the achievement loader sets before the profile is first used.
class AchievementsNew {
public:
    // Reads "Json/Task/Achievements" and sets NUMBER_OF_ACHIEVEMENTS.
    static bool LoadFile();
    inline static int NUMBER_OF_ACHIEVEMENTS = 0;
};
