/*
 * Checks how the run's stats turn meters, pickups and coins into score, how they time power-ups,
 * and what they report to the task tally. A test sets the multiplier through `profile`, writes
 * counters or registers power-ups on `stats`, then reads the result back from `stats` or as the
 * summed amounts `reportsOf` gives for a task. The upgrade table is static and outlives a test, so
 * the fixture copies it on construction and puts it back on destruction.
 */
#include "RunFixture.h"
#include "game/progression/UpgradesNew.h"

#include <map>
#include <vector>

namespace {

class ScoreTest : public RunFixture {
protected:
    // The power-ups' durations come from the upgrade table at the profile's tier (0 here).
    ~ScoreTest() override { UpgradesNew::upgrades = savedUpgrades; }
    // Leaves one duration in the list, so tier 0 is the only tier with a value. Call it before
    // `RegisterPowerup` for that kind, as the tests here do.
    static void durationAtTierZero(PropTypeNew kind, float seconds) {
        UpgradesNew::upgrades[kind].durations = std::vector<float>{seconds};
    }

    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    GameStatsNew& stats = GameStatsNew::Instance();
    // Copied while the fixture is built, before a test body can change the table; the destructor
    // needs this untouched copy.
    const std::map<PropTypeNew, UpgradeNew> savedUpgrades = UpgradesNew::upgrades;
};

TEST_F(ScoreTest, MaskedValuesReadBackAndNeverGoNegative) {
    stats.score(1234);
    EXPECT_EQ(stats.score(), 1234);
    // A negative write is held at 0 rather than stored.
    stats.score(-5);
    EXPECT_EQ(stats.score(), 0);
    stats.coins(77);
    EXPECT_EQ(stats.coins(), 77);
}

TEST_F(ScoreTest, MetersTimesMultiplier) {
    // The multiplier is the player's level.
    profile.AmountOfLevel(3);
    ASSERT_EQ(profile.scoreMultiplier(), 3);
    int changes = 0;
    stats.OnScoreChanged.subscribe([&] { ++changes; });
    stats.meters = 100;
    stats.CalculateScore();
    // Clears the score but not what was already reported: the first 100 meters gave 100 x 3 = 300,
    // which stays in the tally checked at the end. It raises no score change either, as `changes`
    // counts just the two calculations.
    stats.ResetScore();
    // Score is paid on the meters since this mark, so the next calculation gives (104 - 100) x 3 =
    // 12.
    stats.metersLastUsedForScore = 100;
    stats.meters = 104;
    stats.CalculateScore();
    EXPECT_EQ(stats.score(), 12);
    EXPECT_EQ(changes, 2);
    stats.CalculateScore(); // no new meter
    EXPECT_EQ(stats.score(), 12);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(reportsOf(TaskTargetNew::NoPowerUpsWithoutScore), 300 + 12);
}

TEST_F(ScoreTest, PickupsScoreThirtyTimesTheMultiplier) {
    profile.AmountOfLevel(2);
    ASSERT_EQ(profile.scoreMultiplier(), 2);
    // A scoring kind gives 30 x 2 = 60; the kinds with 0 leave the score alone.
    const std::pair<PropTypeNew, int> table[] = {
        {PropTypeNew::coinmagnet, 60},      {PropTypeNew::chest, 60},
        {PropTypeNew::helmet, 0},           {PropTypeNew::gem, 0},
        {PropTypeNew::headstart, 0},        {PropTypeNew::superchest, 0},
        {PropTypeNew::doubleMultiplier, 60}};
    for (auto [kind, gain] : table) {
        stats.ResetScore();
        stats.AddScoreForPickup(kind);
        EXPECT_EQ(stats.score(), gain) << static_cast<int>(kind);
    }
}

TEST_F(ScoreTest, BoostersRaiseTheProfilesMultiplierAndTellIt) {
    makeGame();
    int told = 0;
    engine::Subscription listening(profile.onScoreMultiplierChanged,
                                   profile.onScoreMultiplierChanged.subscribe([&] { ++told; }));
    auto& run = GameStatsNew::Instance();
    run.scoreBooster5Activated(true);
    EXPECT_EQ(told, 1);
    // The booster adds 5 to the level's 1, and switching it off takes the 5 away again; both
    // switches notify the listener once.
    EXPECT_EQ(profile.scoreMultiplier(), 1 + 5);
    run.scoreBooster5Activated(false);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(profile.scoreMultiplier(), 1);
}

TEST_F(ScoreTest, MagnetPickupScoresAndNotNoPowerUps) {
    durationAtTierZero(PropTypeNew::coinmagnet, 10);
    stats.RegisterPowerup(PropTypeNew::coinmagnet);
    // The pickup's 30 points at multiplier 1 go to the general score task, but not to the one for
    // scoring without power-ups.
    EXPECT_EQ(stats.score(), 30);
    EXPECT_EQ(reportsOf(TaskTargetNew::NoPowerUpsWithoutScore), 0);
    EXPECT_EQ(reportsOf(TaskTargetNew::ScoreNew), 30);
    // A run score with the magnet active does not count toward "no power-ups".
    stats.meters = 10;
    stats.CalculateScore();
    EXPECT_EQ(reportsOf(TaskTargetNew::NoPowerUpsWithoutScore), 0);
}

TEST_F(ScoreTest, CoinsConvertWithTheRawMultiplier) {
    // The raw multiplier is one more than the mission set.
    profile.InitCurrentTaskSet(3, TasksManagerNew::kTasksPerSet, false);
    ASSERT_EQ(profile.rawMultiplier(), 4);
    // Each coin is worth twice the raw multiplier: 25 x 4 x 2 = 200.
    EXPECT_EQ(GameStatsNew::CoinToScoreConversion(25), 200);
}

TEST_F(ScoreTest, SubscribedPlayerEarnsTwoPerCoinWrite) {
    profile.hasSubscribed(true);
    // The setter takes the new total, and the report comes from the rise: one coin more counts as
    // two for a subscriber.
    stats.coins(stats.coins() + 1);
    EXPECT_EQ(reportsOf(TaskTargetNew::EarnCoin), 2);
}

TEST_F(ScoreTest, PowerupRecordsAndTimers) {
    durationAtTierZero(PropTypeNew::coinmagnet, 10);
    durationAtTierZero(PropTypeNew::helmet, 2);
    auto first = stats.RegisterPowerup(PropTypeNew::coinmagnet);
    auto second = stats.RegisterPowerup(PropTypeNew::coinmagnet);
    // Registering a kind that is already active leaves one record for it, the one the latest call
    // returned.
    ASSERT_EQ(stats.GetActivePowerups().size(), 1u);
    EXPECT_EQ(stats.GetActivePowerups()[0], second);
    EXPECT_FLOAT_EQ(second->Duration, 10);
    auto head = stats.RegisterPowerup(PropTypeNew::headstart);
    EXPECT_FLOAT_EQ(head->LeftTime(), 0);

    // The hoverboard's record stays through its cool-down of 5 s after its time.
    stats.ClearPowerups();
    int hardResets = 0;
    stats.helmetHardReset = [&] { ++hardResets; };
    stats.RegisterPowerup(PropTypeNew::helmet);
    std::vector<float> cooling;
    stats.OnHelmetInCooling.subscribe([&](float f) { cooling.push_back(f); });
    // The board's 2 s and its 5 s cool-down make 7 s. After six steps 1 s of cooling is left,
    // reported as the fraction 1 / 5 = 0.2; the seventh step removes the record and calls the hard
    // reset once.
    for (int i = 0; i < 6; ++i) {
        stats.UpdatePowerupTimes(1.0f);
    }
    EXPECT_EQ(stats.GetActivePowerups().size(), 1u);
    EXPECT_EQ(hardResets, 0);
    ASSERT_FALSE(cooling.empty());
    EXPECT_NEAR(cooling.back(), 0.2f, 1e-5);
    stats.UpdatePowerupTimes(1.0f);
    EXPECT_TRUE(stats.GetActivePowerups().empty());
    EXPECT_EQ(hardResets, 1);
}

TEST_F(ScoreTest, HoverboardTimeStandsStillInFlight) {
    durationAtTierZero(PropTypeNew::helmet, 2);
    auto record = stats.RegisterPowerup(PropTypeNew::helmet);
    stats.isFlypackSpringOrBoundCurrent = [] { return true; };
    stats.UpdatePowerupTimes(1.5f);
    EXPECT_FLOAT_EQ(record->LeftTime(), 2);
    stats.pausePowerups = true;
    // Dropping the flight check leaves `pausePowerups` as the one thing holding the time, so each
    // hold is tested by itself.
    stats.isFlypackSpringOrBoundCurrent = nullptr;
    stats.UpdatePowerupTimes(1.5f);
    EXPECT_FLOAT_EQ(record->LeftTime(), 2);
}

TEST_F(ScoreTest, OneOfEachCountsOncePerRun) {
    stats.Reset();
    stats.flypackPickups(stats.flypackPickups() + 1);
    stats.flypackPickups(stats.flypackPickups() + 1);
    EXPECT_EQ(reportsOf(TaskTargetNew::OneOfEachPowerup), 1);
    EXPECT_EQ(reportsOf(TaskTargetNew::Jetpack), 2);
    // A new run forgets which kinds were seen, so the same pickup counts again and the total
    // reaches 2. Within one run the second flypack added only to its own task.
    stats.Reset();
    stats.flypackPickups(1);
    EXPECT_EQ(reportsOf(TaskTargetNew::OneOfEachPowerup), 2);
}

TEST_F(ScoreTest, OneOfEachCountsOnlyWhileAMissionAsksForIt) {
    // Every action has an open achievement in the tally's tables; finishing this one leaves
    // no mission that asks for one of each.
    const int slot = TasksManagerNew::kTasksPerSet + static_cast<int>(TaskTargetNew::OneOfEachPowerup);
    PlayerInfoNew::Instance().SetCurrentTaskProgress(slot, INT_MAX);
    stats.Reset();
    stats.flypackPickups(1);
    EXPECT_FALSE(stats.TaskEachPowerupPickupStatus()[PropTypeNew::flypack]) << "not counted as seen";
    EXPECT_EQ(reportsOf(TaskTargetNew::Jetpack), 1);
}

TEST_F(ScoreTest, LeftTimeCallbackStopsOnceTheTimeIsOut) {
    ActivePropNew record;
    std::vector<float> seen;
    record.onLeftTimeChange = [&](float v) { seen.push_back(v); };
    // The callback still hears the 0 that ends the time and is then dropped, so -1 reaches nobody.
    for (float v : {3.0f, 0.0f, -1.0f}) {
        record.LeftTime(v);
    }
    EXPECT_EQ(seen, (std::vector<float>{3, 0}));
    EXPECT_FALSE(record.onLeftTimeChange);
}

} // namespace
