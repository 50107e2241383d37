#pragma once

#include "game/core/DataModelBase.h"

#include <string>
#include <vector>

namespace DataModel {

// The challenge ladder's saved state: the current level. The ladder's rules (timers,
// rewards, screens) sit on top of this; here is what the registry and the developer
// tools rely on.
class ChallengeActivityModel : public DataModelBase {
public:
    struct Level {
        int LvID = 0;
        int LvMaxHuman = 0;
        std::string LevelTargetName;
        int LevelTargetValue = 0;
    };

    void InitModel(ModelType type) override;
    std::string BuildCacheData() override { return std::to_string(curLevel_); }
    void FromFile(const std::string& text) override;

    int CurLevel() const { return curLevel_; }
    bool IsBegin() const { return begun_; }
    const Level* CurLevelObj() const;
    const std::vector<Level>& Levels() const { return levels_; }
    double CoolDownSeconds() const { return coolDownSeconds_; }
    double DurationSeconds() const { return durationSeconds_; }

    void BeginChallenge();
    void ReportPlayerGrades(int value);
    void EndChallenge(bool success);
    void ForceOverCoolDown() { coolingDown_ = false; }
    bool IsCoolingDown() const { return coolingDown_; }

private:
    std::vector<Level> levels_;
    int curLevel_ = 0;
    bool begun_ = false;
    bool coolingDown_ = false;
    double coolDownSeconds_ = 0;
    double durationSeconds_ = 0;
};

} // namespace DataModel
