#pragma once

#include "game/progression/TimeCoolDownNew.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

enum class LevelAwardType { CoinNew = 0, Exp = 1, Gem = 2 };

struct LevelAwardStruct {
    LevelAwardType levelAwardType = LevelAwardType::CoinNew;
    int awardNum = 0;
};

// One band of levels: the experience coefficient and the rewards of a mission claim.
struct LevelExpData {
    int minLevel = 0;
    int maxLevel = 0;
    int expCoefficient = 0;
    int levelAwardAmount = 0;
    std::vector<LevelAwardStruct> levelAwards;

    // Throws std::runtime_error on a value that is no whole number.
    static LevelExpData Parse(const nlohmann::ordered_json& object);
    // The band as a JSON record of its fields by name, and back (for the authoring tools);
    // text that is no JSON object gives an empty band.
    std::string ToJson() const;
    static LevelExpData Parse(const std::string& json);
};

// The level bands that rule how much experience each level needs and what a mission
// claim pays, and the wait between two mission sets.
class LevelExpManagerNew {
public:
    static constexpr int kFallbackCoefficient = 29;
    static constexpr int kNextSetCoolDownSeconds = 14400;

    // Bands in load order, keyed as the file keys them.
    inline static std::vector<std::pair<int, LevelExpData>> dicLevelExpDatas;

    static LevelExpManagerNew& Instance();
    static void ResetInstance();

    static bool LoadFile();
    static void InitlevelExpFile();

    static int GetExpCoefficient(int level);
    static int GetToNextLevelExp(int curLevel);
    static std::map<LevelAwardType, int> GetTaskLevelRewards(int level);

    bool IsCoolingDownOver() const { return _freeCoolDown.IsCoolingDownOver(); }
    void SetNewTime() { _freeCoolDown.SetCoolDownTime(); }
    std::string GetCoolingDownTime() const { return _freeCoolDown.GetCoolingDownTime3(); }
    void ForceCoolingDownOver() { _freeCoolDown.ForceCoolingDownOver(); }

private:
    static const LevelExpData* bandOf(int level);
    TimeCoolDownNew _freeCoolDown{"GetNextTaskCoolingDown", kNextSetCoolDownSeconds};
    static std::unique_ptr<LevelExpManagerNew>& slot();
};
