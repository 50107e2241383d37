/*
 * Declares the per-run statistics as a base that owns the data, setters and task reporting, and a
 * derived class that adds scoring and the life of power-ups. Most counters pair a getter with a
 * setter of the same name, and the setter is the route by which tasks and listeners learn of a
 * change. Public fields carry no such effect, so code that writes them directly informs nobody.
 * Run code feeds distance and pickups in, then calls CalculateScore and UpdatePowerupTimes as the
 * run advances. Hooks supplied from outside tell the countdown about the flypack and hoverboard
 * states.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/core/PropTypeNew.h"
#include "game/core/TaskTargetNew.h"
#include "game/core/UtilsNew.h"
#include "game/track/ActivePropNew.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The counters of one run. Coins and score are kept masked in memory; the counters
// that missions follow report to them as they are written, so callers write old + 1.
class GameStatsNewBase {
public:
    // Returns the same object as GameStatsNew::Instance, seen through the base, and creates it if
    // needed.
    static GameStatsNewBase& Instance();
    static void ResetInstance();
    virtual ~GameStatsNewBase() = default;

    int coins() const;
    // Takes the new total, not an amount to add.
    void coins(int value);
    int score() const;
    // Stores the total, with negatives raised to 0, and raises no event; CalculateScore raises
    // OnScoreChanged itself.
    void score(int value);

    int jumps() const { return jumps_; }
    void jumps(int value);
    int rolls() const { return rolls_; }
    void rolls(int value);
    int rollsLeftTrack() const { return rollsLeftTrack_; }
    void rollsLeftTrack(int value) { setReporting(rollsLeftTrack_, value, TaskTargetNew::RollLeft); }
    int rollsCenterTrack() const { return rollsCenterTrack_; }
    void rollsCenterTrack(int value) { setReporting(rollsCenterTrack_, value, TaskTargetNew::RollCenter); }
    int rollsRightTrack() const { return rollsRightTrack_; }
    void rollsRightTrack(int value) { setReporting(rollsRightTrack_, value, TaskTargetNew::RollRight); }
    int jumpBarrier() const { return jumpBarrier_; }
    void jumpBarrier(int value);
    int rollUnderBarrier() const { return rollUnderBarrier_; }
    void rollUnderBarrier(int value);
    int jumpsOverTrains() const { return jumpsOverTrains_; }
    void jumpsOverTrains(int value) { setReporting(jumpsOverTrains_, value, TaskTargetNew::JumpTrain); }
    int jumpsOverBuses() const { return jumpsOverBuses_; }
    void jumpsOverBuses(int value) { setReporting(jumpsOverBuses_, value, TaskTargetNew::JumpBus); }
    int jumpsOverCars() const { return jumpsOverCars_; }
    void jumpsOverCars(int value) { setReporting(jumpsOverCars_, value, TaskTargetNew::JumpCar); }
    int trainHit() const { return trainHit_; }
    void trainHit(int value) { setReporting(trainHit_, value, TaskTargetNew::CrashTrains); }
    int movingTrainHit() const { return movingTrainHit_; }
    // Shares CrashTrains with trainHit, so one crash should be written to one of the two counters;
    // writing both reports two crashes. Buses and cars are paired the same way.
    void movingTrainHit(int value) { setReporting(movingTrainHit_, value, TaskTargetNew::CrashTrains); }
    int busHit() const { return busHit_; }
    void busHit(int value) { setReporting(busHit_, value, TaskTargetNew::CrashBuses); }
    int movingBusHit() const { return movingBusHit_; }
    void movingBusHit(int value) { setReporting(movingBusHit_, value, TaskTargetNew::CrashBuses); }
    int carHit() const { return carHit_; }
    void carHit(int value) { setReporting(carHit_, value, TaskTargetNew::CrashCars); }
    int movingCarHit() const { return movingCarHit_; }
    void movingCarHit(int value) { setReporting(movingCarHit_, value, TaskTargetNew::CrashCars); }
    int flowerBedHit() const { return flowerBedHit_; }
    void flowerBedHit(int value) { setReporting(flowerBedHit_, value, TaskTargetNew::CrashFlowerBeds); }
    int barrierHit() const { return barrierHit_; }
    void barrierHit(int value) { setReporting(barrierHit_, value, TaskTargetNew::CrashBarriers); }
    int chestPickups() const { return chestPickups_; }
    // Ignores a write of the present value, so repeating it neither raises the event nor reports
    // again.
    void chestPickups(int value);
    int coinsWithHelmet() const { return coinsWithHelmet_; }
    // Raises its event on a change but reports to no task.
    void coinsWithHelmet(int value);
    int coinsWithSpringJump() const { return coinsWithSpringJump_; }
    void coinsWithSpringJump(int value) {
        setReporting(coinsWithSpringJump_, value, TaskTargetNew::CollectCoinsWithPowerJumper);
    }
    int coinsWithFlypack() const { return allCoinsInFlypack; }
    // Backed by the public field allCoinsInFlypack. Assigning that field directly changes this
    // counter without a report, which is how Reset clears it.
    void coinsWithFlypack(int value) {
        setReporting(allCoinsInFlypack, value, TaskTargetNew::CoinsWithJetpack);
    }
    int coinsInAir() const { return coinsInAir_; }
    void coinsInAir(int value) {
        setReporting(coinsInAir_, value, TaskTargetNew::EarnCoinWithoutTouchingGround);
    }
    int coinsCollectedOnLeftTrack() const { return coinsLeft_; }
    void coinsCollectedOnLeftTrack(int value) {
        setReporting(coinsLeft_, value, TaskTargetNew::CollectCoinsLeftLane);
    }
    int coinsCollectedOnCenterTrack() const { return coinsCenter_; }
    void coinsCollectedOnCenterTrack(int value) {
        setReporting(coinsCenter_, value, TaskTargetNew::CollectCoinsCenterLane);
    }
    int coinsCollectedOnRightTrack() const { return coinsRight_; }
    void coinsCollectedOnRightTrack(int value) {
        setReporting(coinsRight_, value, TaskTargetNew::CollectCoinsRightLane);
    }
    int coinsCoinMagnet() const { return coinsCoinMagnet_; }
    void coinsCoinMagnet(int value) { setReporting(coinsCoinMagnet_, value, TaskTargetNew::CoinsWithMagnet); }
    int flypackPickups() const { return flypackPickups_; }
    // Besides the Jetpack report, a nonzero write may complete this kind's share of
    // OneOfEachPowerup, and a zero write makes the kind eligible again. The other setters built on
    // setPickup follow the same rule.
    void flypackPickups(int value) {
        setPickup(flypackPickups_, value, PropTypeNew::flypack, TaskTargetNew::Jetpack);
    }
    int superShoesPickups() const { return superShoesPickups_; }
    void superShoesPickups(int value) {
        setPickup(superShoesPickups_, value, PropTypeNew::supershoes, TaskTargetNew::SuperSneakers);
    }
    int coinMagnetsPickups() const { return coinMagnetsPickups_; }
    void coinMagnetsPickups(int value) {
        setPickup(coinMagnetsPickups_, value, PropTypeNew::coinmagnet, TaskTargetNew::Magnets);
    }
    int doubleMultiplierPickups() const { return doubleMultiplierPickups_; }
    void doubleMultiplierPickups(int value) {
        setPickup(doubleMultiplierPickups_, value, PropTypeNew::doubleMultiplier,
                  TaskTargetNew::DoubleMultiplier);
    }
    int pickedUpPowerups() const { return pickedUpPowerups_; }
    void pickedUpPowerups(int value);
    int powerJumperPickups() const { return powerJumperPickups_; }
    void powerJumperPickups(int value) {
        setReporting(powerJumperPickups_, value, TaskTargetNew::PickUpPowerJumpers);
    }
    int saveMeSymbolPickup() const { return saveMeSymbolPickup_; }
    void saveMeSymbolPickup(int value) {
        setReporting(saveMeSymbolPickup_, value, TaskTargetNew::PickupKeys);
    }
    int gameOverPlayLotteryCount() const { return gameOverPlayLotteryCount_; }
    // Raises its event for values of 2 and above and reports to no task.
    void gameOverPlayLotteryCount(int value);
    bool scoreBooster5Activated() const { return scoreBooster5_; }
    // Also raises the score multiplier notification, even when the value is unchanged.
    void scoreBooster5Activated(bool value);
    bool scoreBooster10Activated() const { return scoreBooster10_; }
    void scoreBooster10Activated(bool value);
    bool PAUSEPOWERUPS() const { return pausePowerups; }
    // While set, UpdatePowerupTimes returns at once, which freezes countdowns and the hoverboard
    // cooldown alike.
    void PAUSEPOWERUPS(bool value) { pausePowerups = value; }

    // Plain stores.
    int superChestPickups = 0;
    int fallIntoWater = 0;
    int jumpHighBarrier = 0;
    int guardFallWater = 0;
    int guardHitScreen = 0;
    int grindedTrains = 0;
    // Reset sets this to the current character's free revives rather than to 0.
    int reviveCount = 0;
    int coinsNotTouchingGround = 0;
    int allCoinsInFlypack = 0;
    int trackChanges = 0;
    bool pausePowerups = false;

    float duration = 0;
    // Distance that CalculateScore turns into score. It must grow past metersLastUsedForScore
    // before anything is earned.
    float meters = 0;
    float metersRunLeftTrack = 0;
    float metersRunCenterTrack = 0;
    float metersRunRightTrack = 0;
    float metersFly = 0;
    float metersRunGround = 0;
    float metersRunTrain = 0;
    float metersRunStation = 0;
    // Length of the last stretch scored, in distance and before the multiplier, not in points.
    float meterScore = 0;
    // Mark up to which meters has been scored. It has to be cleared together with meters: if
    // meters alone went back to 0, nothing would score until the old mark was passed.
    float metersLastUsedForScore = 0;

    // Ownership is shared, so a record handed out by RegisterPowerup or OnPropActivated outlives
    // its removal from here. Registering a type removes its earlier records, and the newest goes
    // to the end.
    std::vector<std::shared_ptr<ActivePropNew>> listOfActivePowerups;
    // An absent kind is ignored, false means it can still count, and true means it has been
    // reported. Entries appear when a pickup counter is written with 0.
    std::map<PropTypeNew, bool> taskEachPowerupPickupStatus;

    engine::Event<> OnCoinsChanged;
    // Raised by CalculateScore once the gain is stored and reported.
    engine::Event<> OnScoreChanged;
    engine::Event<> OnJumpsChanged;
    engine::Event<> OnRollsChanged;
    engine::Event<> OnChestsChanged;
    engine::Event<> OnCoinsWithHelmetChanged;
    engine::Event<> OnGameOverPlayLotteryCountIncreased;
    // Raised before the new record joins listOfActivePowerups, so handlers should use the record
    // they are given.
    engine::Event<std::shared_ptr<ActivePropNew>> OnPropActivated;
    // Carries the share of the cooldown still to go, between 0 and 1: with 2.5 in total and 1
    // elapsed, it is 0.6.
    engine::Event<float> OnHelmetInCooling;

    // Links to the run controller and the hoverboard, set by whoever owns them; without
    // them no power-up state is current and the hoverboard's particle delay is 0.
    std::function<bool()> isFlypackCurrent;
    // While this returns true the hoverboard's time does not run down.
    std::function<bool()> isFlypackSpringOrBoundCurrent;
    // Added to the helmet cooldown and asked for again at each update in the cooldown, so a
    // changing result moves its end.
    std::function<float()> helmetWaitForParticlesDelay;
    // Called when the cooldown has run out, just before the hoverboard's record is erased.
    // ClearPowerups does not call it.
    std::function<void()> helmetHardReset;

    // The sign bit is clear, so masking a score of 0 or more never gives a negative number.
    static constexpr int kScoreMask = 0x2B5C7E91;

protected:
    static void report(TaskTargetNew target, int magnitude);
    static void resetProgress(TaskTargetNew target);
    void setReporting(int& field, int value, TaskTargetNew target);
    // Does the work of setReporting and also keeps the kind's flag in taskEachPowerupPickupStatus.
    void setPickup(int& field, int value, PropTypeNew kind, TaskTargetNew target);
    void ReportOneOfEach(PropTypeNew kind);

    // Zero coins, masked: the mask is the session's, so it is taken when the counters are made.
    int maskedCoins_ = UtilsNew::EncryptDecryptXORValue(0);
    // This is 0 in masked form, as 0 ^ kScoreMask is the mask itself. A plain 0 here would read
    // back as a score of 727,482,001.
    int maskedScore_ = kScoreMask;
    int jumps_ = 0, rolls_ = 0, rollsLeftTrack_ = 0, rollsCenterTrack_ = 0, rollsRightTrack_ = 0;
    int jumpBarrier_ = 0, rollUnderBarrier_ = 0, jumpsOverTrains_ = 0, jumpsOverBuses_ = 0,
        jumpsOverCars_ = 0;
    int trainHit_ = 0, movingTrainHit_ = 0, busHit_ = 0, movingBusHit_ = 0, carHit_ = 0, movingCarHit_ = 0;
    int flowerBedHit_ = 0, barrierHit_ = 0, chestPickups_ = 0, coinsWithHelmet_ = 0, coinsWithSpringJump_ = 0;
    int coinsInAir_ = 0, coinsLeft_ = 0, coinsCenter_ = 0, coinsRight_ = 0, coinsCoinMagnet_ = 0;
    int flypackPickups_ = 0, superShoesPickups_ = 0, coinMagnetsPickups_ = 0, doubleMultiplierPickups_ = 0;
    int pickedUpPowerups_ = 0, powerJumperPickups_ = 0, saveMeSymbolPickup_ = 0,
        gameOverPlayLotteryCount_ = 0;
    bool scoreBooster5_ = false, scoreBooster10_ = false;
};

// Adds the rules that need several counters at once: distance to score, points for pickups, and
// the start, countdown and cooldown of power-ups. It holds no data of its own, so everything it
// changes is visible through the base.
class GameStatsNew : public GameStatsNewBase {
public:
    static GameStatsNew& Instance();

    void Reset();
    void CalculateScore();
    void AddScoreForPickup(PropTypeNew type);
    void ResetScore();
    // Works out a value from the coins passed in and the player's raw multiplier, and leaves the
    // run's score alone. 10 coins at a raw multiplier of 3 give 60.
    static int CoinToScoreConversion(int coins);
    std::shared_ptr<ActivePropNew> RegisterPowerup(PropTypeNew type);
    void UpdatePowerupTimes(float deltaTime);
    void ClearPowerups();
    void RemoveHoverHelmPowerup();
    // The list is read-only but its records are not, and the reference follows later changes. Copy
    // the list before doing anything that may register or expire power-ups during a loop.
    const std::vector<std::shared_ptr<ActivePropNew>>& GetActivePowerups() const {
        return listOfActivePowerups;
    }
    void ReportOneOfEachPowerupIfApplicable(PropTypeNew powerupType);
    // Gives out the live map, so edits here decide which kinds can still count for
    // OneOfEachPowerup.
    std::map<PropTypeNew, bool>& TaskEachPowerupPickupStatus() { return taskEachPowerupPickupStatus; }

private:
    void addScore(long long gain);
    void reportScoreGain(int gain, bool countsForNoPowerUps);
    // Changes the record's time even when it returns false, so it must run once per record and
    // update.
    bool expireRecord(std::size_t index, float deltaTime);
};
