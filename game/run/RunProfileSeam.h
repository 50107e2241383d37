#pragma once

#include "game/core/PropTypeNew.h"

#include <functional>
#include <map>

// The profile values a run reads. Once the player profile is loaded and published they
// come from it; before that (and in tests, which never load one) the plain values below
// answer, so a run never waits on the profile's files.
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
    std::map<PropTypeNew, float> powerupSpeeds;
    std::map<PropTypeNew, float> powerupLandSpeeds;
    bool doubleScore = false;
    int currentHelmet = 1;
    bool hasDoubleCoins = false;
    std::function<void()> saveIfDirty;
    std::function<void()> onScoreMultiplierChanged;

    // Off: only the plain values answer, even with a profile loaded.
    bool followPlayerProfile = true;

    int ScoreMultiplier() const;
    int RawMultiplier() const;
    int TutorialStep() const;
    bool HasSubscribed() const;
    int FreeReviveCount() const;
    float GetPowerupDuration(PropTypeNew kind) const;
    int GetUpgradeAmount(PropTypeNew kind) const;
    int GetHelmCoolDown() const;
    // The power-ups' profile values: stock used up, the double-score flag, head-start
    // speeds, the equipped board (its HelmType number) and the double-coins purchase.
    void UseUpgrade(PropTypeNew kind);
    void DoubleScore(bool on);
    bool DoubleScore() const;
    float GetPowerupSpeed(PropTypeNew kind) const;
    float GetPowerupLandSpeed(PropTypeNew kind) const;
    int CurrentHelmet() const;
    bool HasDoubleCoins() const;
    void SaveIfDirty();
    void TriggerOnScoreMultiplierChanged();

    int saves = 0;
};
