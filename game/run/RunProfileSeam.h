#pragma once

#include "game/progression/TaskTargetNew.h"
#include "game/track/PropTypeNew.h"

#include <functional>
#include <map>

// The profile values a run reads, until the run is wired to the player profile. The
// integrator points the hooks at PlayerInfoNew; tests set the plain values.
class RunProfileSeam {
public:
    static RunProfileSeam& Instance();
    static void ResetInstance();

    int scoreMultiplier = 1;
    int rawMultiplier = 1;
    int tutorialStep = 1;
    bool hasSubscribed = false;
    int helmCoolDown = 5;
    int freeReviveCount = 0;
    std::map<PropTypeNew, int> upgradeAmounts;
    std::map<PropTypeNew, float> powerupDurations;
    // Whether the missions hold an unfinished task of a target; none means every target.
    std::function<bool(TaskTargetNew)> isTaskTargetActive;
    std::function<void()> saveIfDirty;
    std::function<void()> onScoreMultiplierChanged;

    float GetPowerupDuration(PropTypeNew kind) const;
    int GetUpgradeAmount(PropTypeNew kind) const;
    int GetHelmCoolDown() const { return helmCoolDown; }
    bool IsTaskTargetActive(TaskTargetNew target) const;
    void SaveIfDirty();
    void TriggerOnScoreMultiplierChanged();

    int saves = 0;
};
