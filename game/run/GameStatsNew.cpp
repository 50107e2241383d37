/*
 * Holds the counters of the current run and turns changes to them into score, task progress and
 * events. A setter stores its value and, when the value is not zero, passes a report to
 * TasksManagerNew; zero counts as a reset and reports nothing. Distance becomes score in
 * CalculateScore, which relies on the caller having updated meters first. Power-ups enter the
 * shared list through RegisterPowerup, are counted down by UpdatePowerupTimes and leave when
 * expireRecord says so. The base and derived accessors share one lazily built object, and Reset
 * prepares its counters for a run.
 */
#include "game/run/GameStatsNew.h"

#include "engine/core/Time.h"
#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/UtilsNew.h"
#include "game/progression/TasksManagerNew.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Both Instance functions and ResetInstance go through this one pointer, so the base and derived
// views cannot end up on different objects.
std::unique_ptr<GameStatsNew>& slot() {
    static std::unique_ptr<GameStatsNew> instance;
    return instance;
}

// Out-of-range values stick to the nearest int limit instead of wrapping: 3,000,000,000 becomes
// 2,147,483,647.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The free revives a run starts with are the current character's; a character missing
// from the table has none.
int freeReviveCount(const PlayerInfoNew& profile) {
    // find is used rather than operator[], so looking up a missing character adds no entry to the
    // shared table.
    auto it = CharactersNew::characterData.find(
        static_cast<CharactersNew::CharacterType>(profile.currentCharacter()));
    return it == CharactersNew::characterData.end() ? 0 : it->second.freeReviveCount;
}
} // namespace

GameStatsNewBase& GameStatsNewBase::Instance() {
    return GameStatsNew::Instance();
}

GameStatsNew& GameStatsNew::Instance() {
    auto& instance = slot();
    // Builds the object on first use, and again on the first call after ResetInstance. A newly
    // built object has reviveCount 0 until Reset fills in the character's free revives.
    if (!instance) {
        instance = std::make_unique<GameStatsNew>();
    }
    return *instance;
}

void GameStatsNewBase::ResetInstance() {
    // Destroys the counters together with their events and hooks. References taken from Instance
    // earlier are dangling after this, and subscribers must attach again to the next object.
    slot().reset();
}

void GameStatsNewBase::report(TaskTargetNew target, int magnitude) {
    TasksManagerNew::Instance().PlayerDidThis(target, magnitude, -1);
}

void GameStatsNewBase::resetProgress(TaskTargetNew target) {
    TasksManagerNew::Instance().RemoveProgressForThis(target);
}

// The report has magnitude 1 whatever the size of the change: going from 3 to 5 in one write
// reports 1, and writing the same nonzero value twice reports twice.
void GameStatsNewBase::setReporting(int& field, int value, TaskTargetNew target) {
    field = value;
    if (value != 0) {
        report(target, 1);
    }
}

int GameStatsNewBase::coins() const {
    // XOR undoes itself, so the same call both masks and unmasks.
    return UtilsNew::EncryptDecryptXORValue(maskedCoins_);
}

void GameStatsNewBase::coins(int value) {
    maskedCoins_ = UtilsNew::EncryptDecryptXORValue(value);
    OnCoinsChanged.raise();
    if (value != 0) {
        // The amount depends on the subscription and not on how far the total grew, so adding
        // several coins in one write reports the same as adding one.
        report(TaskTargetNew::EarnCoin, PlayerInfoNew::Instance().hasSubscribed() ? 2 : 1);
        // NoCoinsWithoutScore builds up in reportScoreGain with score earned since the last coin;
        // a coin starts it over.
        resetProgress(TaskTargetNew::NoCoinsWithoutScore);
    }
}

int GameStatsNewBase::score() const {
    // The floor of 0 repeats the one in the setter, so a field whose unmasked value is negative
    // still reads as 0.
    return std::max(maskedScore_ ^ kScoreMask, 0);
}

void GameStatsNewBase::score(int value) {
    maskedScore_ = std::max(value, 0) ^ kScoreMask;
}

void GameStatsNewBase::jumps(int value) {
    jumps_ = value;
    OnJumpsChanged.raise();
    if (value != 0) {
        report(TaskTargetNew::Jump, 1);
        // The score gathered without jumping starts again from nothing at this jump. Rolls and
        // power-up pickups treat their own targets the same way.
        resetProgress(TaskTargetNew::NoJumpsWithoutScore);
    }
}

void GameStatsNewBase::rolls(int value) {
    rolls_ = value;
    OnRollsChanged.raise();
    if (value != 0) {
        report(TaskTargetNew::Roll, 1);
        resetProgress(TaskTargetNew::NoRollsWithoutScore);
    }
}

void GameStatsNewBase::jumpBarrier(int value) {
    jumpBarrier_ = value;
    if (value != 0) {
        report(TaskTargetNew::JumpBarriers, 1);
        // DodgeBarriers is shared with rollUnderBarrier, so jumping and rolling past barriers both
        // add to it.
        report(TaskTargetNew::DodgeBarriers, 1);
    }
}

void GameStatsNewBase::rollUnderBarrier(int value) {
    rollUnderBarrier_ = value;
    if (value != 0) {
        report(TaskTargetNew::RollUnderBarriers, 1);
        report(TaskTargetNew::DodgeBarriers, 1);
    }
}

void GameStatsNewBase::chestPickups(int value) {
    // Unlike jumps or rolls, rewriting the present value is silent here: no event and no second
    // report.
    if (value == chestPickups_) {
        return;
    }
    chestPickups_ = value;
    OnChestsChanged.raise();
    if (value != 0) {
        report(TaskTargetNew::Chestes, 1);
    }
}

void GameStatsNewBase::coinsWithHelmet(int value) {
    if (value == coinsWithHelmet_) {
        return;
    }
    coinsWithHelmet_ = value;
    OnCoinsWithHelmetChanged.raise();
}

void GameStatsNewBase::setPickup(int& field, int value, PropTypeNew kind, TaskTargetNew target) {
    field = value;
    if (value == 0) {
        // operator[] creates the entry if it is absent. ReportOneOfEach ignores kinds without an
        // entry, so a zero write, as Reset makes, is what lets a kind count at its next pickup.
        taskEachPowerupPickupStatus[kind] = false;
        return;
    }
    ReportOneOfEach(kind);
    report(target, 1);
}

void GameStatsNewBase::ReportOneOfEach(PropTypeNew kind) {
    // Leaving before the flag is touched means a kind picked up while the task is inactive can
    // still count later.
    if (!TasksManagerNew::Instance().IsTaskTargetActive(TaskTargetNew::OneOfEachPowerup)) {
        return;
    }
    auto it = taskEachPowerupPickupStatus.find(kind);
    // One report per kind until its flag is cleared: flypack, flypack, coinmagnet gives two
    // reports, not three.
    if (it != taskEachPowerupPickupStatus.end() && !it->second) {
        it->second = true;
        report(TaskTargetNew::OneOfEachPowerup, 1);
    }
}

void GameStatsNewBase::pickedUpPowerups(int value) {
    pickedUpPowerups_ = value;
    if (value != 0) {
        report(TaskTargetNew::Powerups, 1);
        resetProgress(TaskTargetNew::NoPowerUpsWithoutScore);
    }
}

void GameStatsNewBase::gameOverPlayLotteryCount(int value) {
    gameOverPlayLotteryCount_ = value;
    // Writes of 0 and 1 are silent; 2 and above raise the event at each write.
    if (value >= 2) {
        OnGameOverPlayLotteryCountIncreased.raise();
    }
}

void GameStatsNewBase::scoreBooster5Activated(bool value) {
    scoreBooster5_ = value;
    // Raised after the flag is stored, so listeners that read it back see the new state.
    PlayerInfoNew::Instance().TriggerOnScoreMultiplierChanged();
}

void GameStatsNewBase::scoreBooster10Activated(bool value) {
    scoreBooster10_ = value;
    PlayerInfoNew::Instance().TriggerOnScoreMultiplierChanged();
}

void GameStatsNew::ReportOneOfEachPowerupIfApplicable(PropTypeNew powerupType) {
    ReportOneOfEach(powerupType);
}

void GameStatsNew::addScore(long long gain) {
    // The sum is made in 64 bits and then clamped, so 2,147,483,000 + 1,000 stops at 2,147,483,647
    // instead of overflowing.
    score(clampToInt(static_cast<long long>(score()) + gain));
}

void GameStatsNew::reportScoreGain(int gain, bool countsForNoPowerUps) {
    report(TaskTargetNew::ScoreNew, gain);
    report(TaskTargetNew::NoCoinsWithoutScore, gain);
    report(TaskTargetNew::NoRollsWithoutScore, gain);
    report(TaskTargetNew::NoJumpsWithoutScore, gain);
    if (countsForNoPowerUps) {
        report(TaskTargetNew::NoPowerUpsWithoutScore, gain);
    }
}

void GameStatsNew::CalculateScore() {
    // Written as a negated comparison so that a NaN distance also leaves without scoring.
    if (!(meters > metersLastUsedForScore)) {
        return;
    }
    // Scores just the stretch since the last call. With meters at 12.5, 10 already used and a
    // multiplier of 3, the raw value is 7.5 and the gain is 7.
    meterScore = meters - metersLastUsedForScore;
    metersLastUsedForScore = meters;
    const double raw = static_cast<double>(meterScore) * PlayerInfoNew::Instance().scoreMultiplier();
    // The clamp works on the double because converting one outside the integer's range is
    // undefined behaviour.
    const int gain = clampToInt(static_cast<long long>(std::clamp(std::trunc(raw), -2.0e9, 2.0e9)));
    addScore(gain);
    // A hoverboard on its own does not spoil the no-power-ups target. The size test comes first
    // because front() on an empty list is undefined.
    const bool onlyHoverboard =
        listOfActivePowerups.size() == 1 && listOfActivePowerups.front()->PropType == PropTypeNew::helmet;
    reportScoreGain(gain, listOfActivePowerups.empty() || onlyHoverboard);
    if (scoreBooster5_) {
        report(TaskTargetNew::ScoreWithScorebooster, gain);
    }
    OnScoreChanged.raise();
}

void GameStatsNew::AddScoreForPickup(PropTypeNew type) {
    bool powerup = false;
    switch (type) {
    case PropTypeNew::chest:
    case PropTypeNew::letters:
        break;
    case PropTypeNew::flypack:
    case PropTypeNew::supershoes:
    case PropTypeNew::coinmagnet:
    case PropTypeNew::doubleMultiplier:
        powerup = true;
        break;
    default:
        return;
    }
    // A flat 30 points times the multiplier, so 150 at a multiplier of 5. Types that reach the
    // default branch above earn nothing.
    const int gain = clampToInt(30LL * PlayerInfoNew::Instance().scoreMultiplier());
    addScore(gain);
    reportScoreGain(gain, !powerup);
}

void GameStatsNew::ResetScore() {
    score(0);
    meterScore = 0;
    // meters itself is untouched, so unless the caller zeroes it too, the next CalculateScore
    // counts the whole distance from 0.
    metersLastUsedForScore = 0;
}

int GameStatsNew::CoinToScoreConversion(int coins) {
    return clampToInt(static_cast<long long>(coins) * PlayerInfoNew::Instance().rawMultiplier() * 2);
}

std::shared_ptr<ActivePropNew> GameStatsNew::RegisterPowerup(PropTypeNew type) {
    auto record = std::make_shared<ActivePropNew>();
    record->PropType = type;
    record->ActivatedTime = static_cast<float>(engine::Time::time());
    record->LeftTime(PlayerInfoNew::Instance().GetPowerupDuration(type));
    // Read before the headstart case below zeroes LeftTime, so Duration keeps the full length for
    // headstarts too.
    record->Duration = record->LeftTime();
    if (type == PropTypeNew::headstart500 || type == PropTypeNew::headstart2000 ||
        type == PropTypeNew::headstartLong || type == PropTypeNew::headstart) {
        // With nothing left, a headstart drops out at the first unpaused update with a positive
        // deltaTime.
        record->LeftTime(0);
    }
    // Handlers run before the list changes: they may still find an older record of this type
    // there, but not the new one.
    OnPropActivated.raise(record);
    // Removing older records of the type keeps one per type, so a repeat pickup restarts the time
    // rather than stacking. Going backwards keeps erase from shifting entries not yet visited.
    for (std::size_t i = listOfActivePowerups.size(); i-- > 0;) {
        if (listOfActivePowerups[i]->PropType == type) {
            listOfActivePowerups.erase(listOfActivePowerups.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    AddScoreForPickup(type);
    listOfActivePowerups.push_back(record);
    // Clearing first makes the reported size replace the old progress instead of adding to it.
    resetProgress(TaskTargetNew::ActivePowerups);
    report(TaskTargetNew::ActivePowerups, static_cast<int>(listOfActivePowerups.size()));
    return record;
}

// True when the record at `index` is over and leaves the list.
bool GameStatsNew::expireRecord(std::size_t index, float deltaTime) {
    ActivePropNew& record = *listOfActivePowerups[index];
    const bool helmet = record.PropType == PropTypeNew::helmet;
    // The hoverboard's time stands still while this hook returns true. The hook is tested first
    // because calling an empty std::function throws.
    if (helmet && isFlypackSpringOrBoundCurrent && isFlypackSpringOrBoundCurrent()) {
        return false;
    }
    record.LeftTime(record.LeftTime() - deltaTime);
    // A record at exactly 0 stays; it has to fall below.
    if (!(record.LeftTime() < 0)) {
        return false;
    }
    // The time keeps falling below zero, but the record stays listed until the flypack state has
    // ended.
    if (record.PropType == PropTypeNew::flypack && isFlypackCurrent && isFlypackCurrent()) {
        return false;
    }
    if (helmet) {
        const float wait = helmetWaitForParticlesDelay ? helmetWaitForParticlesDelay() : 0.0f;
        const float total = wait + static_cast<float>(PlayerInfoNew::Instance().GetHelmCoolDown());
        // The negative time serves as the cooldown clock. With a wait of 0.5 and a cooldown of 2,
        // total is 2.5, and a LeftTime of -1 raises 0.6; the value falls from near 1 towards 0.
        if (record.LeftTime() > -total) {
            // total > 0 here, since LeftTime < 0 and LeftTime > -total.
            OnHelmetInCooling.raise(record.LeftTime() / total + 1);
            return false;
        }
        if (helmetHardReset) {
            // The record is still listed here and the caller erases by the same index next, so the
            // hook must not reorder or shorten the list.
            helmetHardReset();
        }
    }
    return true;
}

void GameStatsNew::UpdatePowerupTimes(float deltaTime) {
    if (pausePowerups) {
        return;
    }
    for (std::size_t i = listOfActivePowerups.size(); i-- > 0;) {
        // The index is tested again because hooks and listeners run from expireRecord may have
        // shortened the list in an earlier step.
        if (i >= listOfActivePowerups.size() || !expireRecord(i, deltaTime)) {
            continue;
        }
        listOfActivePowerups.erase(listOfActivePowerups.begin() + static_cast<std::ptrdiff_t>(i));
        resetProgress(TaskTargetNew::ActivePowerups);
        report(TaskTargetNew::ActivePowerups, static_cast<int>(listOfActivePowerups.size()));
    }
}

void GameStatsNew::ClearPowerups() {
    listOfActivePowerups.clear();
    // No expiry steps run for the dropped records: no cooldown event and no helmetHardReset.
    resetProgress(TaskTargetNew::ActivePowerups);
}

void GameStatsNew::RemoveHoverHelmPowerup() {
    for (auto& record : listOfActivePowerups) {
        if (record->PropType == PropTypeNew::helmet) {
            // The record is not erased, so the cooldown still plays out in expireRecord. One
            // already cooling down goes back to the start of it.
            record->LeftTime(0);
        }
    }
}

// Counters whose zero write has a needed side effect go through their setters; others are cleared
// directly. listOfActivePowerups is not touched, so ending running power-ups takes ClearPowerups.
void GameStatsNew::Reset() {
    duration = 0;
    score(0);
    meterScore = 0;
    metersLastUsedForScore = 0;
    coins(0);
    coinsCoinMagnet_ = 0;
    coinsWithHelmet(0);
    allCoinsInFlypack = 0;
    scoreBooster5Activated(false);
    scoreBooster10Activated(false);
    grindedTrains = 0;
    jumps_ = 0;
    metersRunLeftTrack = metersRunCenterTrack = metersRunRightTrack = metersFly = 0;
    metersRunGround = metersRunTrain = metersRunStation = meters = 0;
    OnJumpsChanged.raise();
    rolls_ = 0;
    OnRollsChanged.raise();
    rollsLeftTrack_ = rollsCenterTrack_ = rollsRightTrack_ = 0;
    trackChanges = rollUnderBarrier_ = jumpBarrier_ = jumpHighBarrier = fallIntoWater = 0;
    jumpsOverTrains_ = jumpsOverBuses_ = jumpsOverCars_ = 0;
    trainHit_ = movingTrainHit_ = busHit_ = movingBusHit_ = carHit_ = movingCarHit_ = 0;
    flowerBedHit_ = barrierHit_ = 0;
    guardHitScreen = guardFallWater = 0;
    // These go through setPickup because the zero write also re-arms the kind for
    // OneOfEachPowerup; clearing the fields alone would leave old flags set.
    flypackPickups(0);
    superShoesPickups(0);
    coinMagnetsPickups(0);
    chestPickups_ = 0;
    pickedUpPowerups_ = 0;
    doubleMultiplierPickups(0);
    gameOverPlayLotteryCount_ = 0;
    reviveCount = freeReviveCount(PlayerInfoNew::Instance());
}
