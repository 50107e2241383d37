/*
 * Checks the speed curve over run time, the remote values that may replace it, and the meters
 * worked out from the runner's z. The curve is tested directly through `GameNew::Speed` and again
 * through a stepped run, where the game's own clock drives it.
 */
#include "RunFixture.h"

namespace {

using SpeedTest = RunFixture;

TEST_F(SpeedTest, CurveWithTheBuiltInRemoteValues) {
    GameNew& g = makeGame();
    EXPECT_FLOAT_EQ(g.speed.min, 140);
    EXPECT_FLOAT_EQ(g.speed.max, 240);
    EXPECT_FLOAT_EQ(g.speed.rampUpDuration, 150);
    // The speed climbs evenly from min to max, then stays there: at 30 s it is 140 + 100 x 30 /
    // 150 = 160, and 200 s still gives 240.
    const std::pair<float, float> table[] = {{0, 140}, {30, 160}, {75, 190}, {150, 240}, {200, 240}};
    for (auto [t, expected] : table) {
        EXPECT_FLOAT_EQ(GameNew::Speed(t, g.speed), expected) << "t = " << t;
    }
}

// With no ramp to divide the time by, the curve gives the maximum from the first moment.
TEST_F(SpeedTest, RampUpOfZeroOrLessStartsAtTheTop) {
    for (float ramp : {0.0f, -5.0f}) {
        EXPECT_FLOAT_EQ(GameNew::Speed(0, {140, 240, ramp}), 240);
        EXPECT_FLOAT_EQ(GameNew::Speed(10, {140, 240, ramp}), 240);
    }
}

TEST_F(SpeedTest, ARemoteCurveThatStopsTheRunnerIsNotTaken) {
    GameNew& g = makeGame();
    auto& remote = Remote::RemoteManager::Instance();
    remote.remoteData.ForwardMinSpeed = 0;
    remote.remoteData.ForwardMaxSpeed = -10;
    // The new values are read on this event, so both fields must be set before it.
    remote.OnRemoteDataRefresh.raise();
    EXPECT_FLOAT_EQ(g.speed.min, 140);
    EXPECT_FLOAT_EQ(g.speed.max, 240);
    // A NaN would fail here too, as it compares false with everything.
    EXPECT_GT(g.NormalizedGameSpeed(), -1); // no division by zero
}

TEST_F(SpeedTest, RunClockFeedsTheCurveAndReportsWholeSeconds) {
    GameNew& g = makeGame();
    g.StartNewRun();
    stepSeconds(30);
    // The speed gains 2/3 a second, so 0.5 allows the clock about 0.75 s of drift.
    EXPECT_NEAR(g.currentLevelSpeed, 160, 0.5f);
    EXPECT_NEAR(reportsOf(TaskTargetNew::TimeDeath), 30, 1);
}

TEST_F(SpeedTest, MetersFromZRoundHalvesToEven) {
    GameNew& g = makeGame();
    auto& body = runner->gameObject();
    // A meter is 8 units of z. Halves go to the even neighbour: 12 / 8 = 1.5 and 20 / 8 = 2.5 both
    // give 2, and -4 / 8 = -0.5 gives 0.
    const std::pair<float, float> table[] = {{0, 0},  {4, 0},    {12, 2}, {20, 2},
                                             {28, 4}, {7.9f, 1}, {-4, 0}, {803, 100}};
    for (auto [z, meters] : table) {
        body.transform().setPosition({0, 0, z});
        g.UpdateMeters();
        EXPECT_FLOAT_EQ(GameStatsNew::Instance().meters, meters) << "z = " << z;
    }
}

} // namespace
