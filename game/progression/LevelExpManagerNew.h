#pragma once

#include <memory>
#include <vector>

// The experience each level needs. Minimal: the level bands and the two queries the
// profile uses; the progression subsystem adds the mission cool-down.
class LevelExpManagerNew {
public:
    struct LevelExpRecord {
        int minLevel = 0;
        int maxLevel = 0;
        int expCoefficient = 0;
    };

    static LevelExpManagerNew& Instance();
    static void ResetInstance();

    // Builds the bands from "Json/Characters/levelExp"; the built-in bands and false
    // when the resource is missing or holds none.
    static bool LoadFile();

    int GetExpCoefficient(int level) const;
    int GetToNextLevelExp(int curLevel) const;

    std::vector<LevelExpRecord> levels;

private:
    static std::unique_ptr<LevelExpManagerNew>& slot();
};
