#pragma once

#include "game/progression/AchievementInfoNew.h"
#include "game/progression/TaskNew.h"

#include <optional>
#include <vector>

// The achievement table, read once at start-up. The profile sizes its achievement lists
// from NUMBER_OF_ACHIEVEMENTS, which is 20 until the file has been read.
class AchievementsNew {
public:
    static constexpr int kDefaultCount = 20;
    inline static int NUMBER_OF_ACHIEVEMENTS = kDefaultCount;

    // Reads "Json/Task/Achievements"; none when it is missing or empty.
    static std::optional<std::vector<TaskNew>> LoadFile();
    // Writes the table back for the authoring tools, each entry as mission JSON, '-',
    // reward JSON. Refuses (logged, the old file kept) a table holding a negative number:
    // its '-' would split the entry when read again.
    static bool SaveFile();
    static const std::vector<TaskNew>& achievementArray() { return _achievementArray; }
    static const std::vector<AchievementInfoNew>& achievementInfo() { return _achievementInfos; }
    // The first achievement of a kind; -1 for none.
    static int getAchievementIndexInArray(TaskTypeNew type);
    static void Reset();

    // Filled by LoadFile; tests lay their own tables here.
    inline static std::vector<TaskNew> _achievementArray;
    inline static std::vector<AchievementInfoNew> _achievementInfos;
};
