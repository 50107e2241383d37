/*
 * Counts the ticks of the score sound frame by frame while its factor changes and while it is
 * stopped and restarted. One loop serves all the calls, so the running total of ticks would reveal
 * a second loop.
 */
#include "fx/AudioFixture.h"
#include "game/fx/ScoreCounterSoundPlayerNew.h"

namespace {

class ScoreTickTest : public AudioFixture {
protected:
    // 1/64 has an exact float form, so summed frame times carry no rounding error and the ticks
    // fall on the same frames in every run.
    static constexpr float kFrame = 1.0f / 64; // four frames a tick

    ScoreCounterSoundPlayerNew& makeCounter() {
        auto& go = engine.createObject("Counter");
        go.setActive(false);
        auto& c = go.addComponent<ScoreCounterSoundPlayerNew>();
        c.scoreSound = "Audio/Sound/mirva_Qx_coin";
        go.setActive(true);
        return c;
    }
    void frames(int n) { engine.stepFrames(n, kFrame); }
};

TEST_F(ScoreTickTest, TicksRiseWithTheFactorAndARestartIsNoSecondLoop) {
    auto& c = makeCounter();
    ASSERT_NE(c.scoreSource, nullptr);
    EXPECT_FLOAT_EQ(c.scoreSource->volume, 0.3f);
    EXPECT_FLOAT_EQ(c.scoreSource->spatialBlend, 0);
    EXPECT_FALSE(c.scoreSource->isPlaying()) << "nothing plays on creation";

    c.PlayCoinSound(0);
    EXPECT_EQ(c.TicksPlayed(), 1) << "the first tick plays at once";
    EXPECT_TRUE(c.scoreSource->isPlaying());
    frames(8);
    EXPECT_EQ(c.TicksPlayed(), 3);
    EXPECT_FLOAT_EQ(c.LastTickPitch(), 1);

    c.PlayCoinSound(1); // only the factor changes
    EXPECT_EQ(c.TicksPlayed(), 3);
    frames(4);
    EXPECT_EQ(c.TicksPlayed(), 4);
    EXPECT_FLOAT_EQ(c.LastTickPitch(), 2);

    // A stop taken back before the next step: the one loop keeps ticking.
    c.StopScoreSound();
    c.PlayCoinSound(0.5f);
    frames(8);
    EXPECT_EQ(c.TicksPlayed(), 6);
    // The pitch is 2 to the power of the factor: 0 gives 1, 0.5 gives about 1.414 and 1 gives 2.
    EXPECT_NEAR(c.LastTickPitch(), std::sqrt(2.0f), 1e-5f);

    // The loop ends at its next tick, not at once. That tick has pitch 2 although the factor is
    // still 0.5.
    c.StopScoreSound();
    frames(4);
    EXPECT_EQ(c.TicksPlayed(), 7);
    EXPECT_FLOAT_EQ(c.LastTickPitch(), 2) << "the closing tick";
    EXPECT_FALSE(c.LoopRunning());
    frames(16);
    EXPECT_EQ(c.TicksPlayed(), 7);
}

} // namespace
