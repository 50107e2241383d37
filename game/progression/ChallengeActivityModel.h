#pragma once

#include "engine/core/Event.h"
#include "game/core/DataModelBase.h"
#include "game/progression/TimeCoolDownNew.h"

#include <optional>
#include <string>
#include <vector>

namespace DataModel {

// What a challenge level measures.
enum class LevelTarget { None = 0, Distance = 1, Score = 2, Coin = 3, Time = 4 };

struct ChallengeLevelObj {
    int LvID = 0;
    int LvMaxHuman = 0;
    std::string LevelTargetName;
    int LevelTargetValue = 0;
    ::DataModel::LevelTarget LevelTarget = ::DataModel::LevelTarget::None;

    // Derives the target from its name; a bad name is logged and leaves it as it was.
    void Init();
    bool CheckPassByTarget(int playerValue) const { return playerValue >= LevelTargetValue; }
};

struct ChallengeLevelList {
    std::vector<ChallengeLevelObj> LstLevel;
    int RewardCoinNum = 0;
    int RewardKeyNum = 0;
    int CoolDownSecond = 0;
    int ActivityDuration = 0;
};

// The challenge ladder: consecutive levels, each run must reach the current level's
// target; falling short ends it failed, passing the last level ends it won. Only the
// current level is saved; a finished result waits in memory until it is settled.
//
// The cool-down is shown as hours, minutes and seconds within a day, so the level file's
// CoolDownSecond must stay below 86400 (one day); a longer one would show a day too few.
class ChallengeActivityModel : public DataModelBase {
public:
    static constexpr int kMaxShownCoolDownSecond = 86400;

    // The registry's ladder; null before the registry has been filled.
    static ChallengeActivityModel* Current();

    static constexpr const char* ChallengeCoolDown = "ChallengeCoolDown";
    static constexpr const char* ActivityDurantion = "ActivityDurantion";

    void InitModel(ModelType type) override;
    std::string BuildCacheData() override { return std::to_string(curLevel); }
    void FromFile(const std::string& data) override;

    void BeginChallenge();
    void ReportPlayerGrades(int targetValue);
    void EndChallenge(bool isSuccess);
    void EnterNextLevel();
    void SettlePreviousChallenge();
    bool IsInCoolDown() const;
    std::string GetCoolDownTime() const;
    void ForceOverCoolDown();

    const ChallengeLevelObj* GetLevelObj(int lv) const;
    std::string GetTargetString(int lv) const;

    int CurLevel() const { return curLevel; }
    void CurLevel(int value);
    int MaxLevel() const { return static_cast<int>(chalList.LstLevel.size()); }
    bool IsLastLevel() const { return curLevel == MaxLevel(); }
    bool IsBegin() const { return curLevel > 0; }
    const ChallengeLevelObj* CurLevelObj() const { return GetLevelObj(curLevel); }
    LevelTarget CurLevelTarget() const;
    int AcitivityBeginHuman() const;
    int RewardCoinNum() const { return chalList.RewardCoinNum; }
    int RewardKeyNum() const { return chalList.RewardKeyNum; }
    const ChallengeLevelList& Levels() const { return chalList; }

    bool HasLastResult() const { return hasLastResult_; }
    bool IsLastSuccess() const { return isLastSuccess_; }
    bool BackFromGameOver() const { return backFromGameOver_; }
    void BackFromGameOver(bool value) { backFromGameOver_ = value; }

    engine::Event<> OnChallengeBegin;
    engine::Event<> OnSettleChallenge;

private:
    ChallengeLevelList chalList;
    int curLevel = 0;
    std::optional<TimeCoolDownNew> coolDown;
    std::optional<TimeCoolDownNew> activityTime;
    bool hasLastResult_ = false;
    bool isLastSuccess_ = false;
    bool backFromGameOver_ = false;
};

} // namespace DataModel
