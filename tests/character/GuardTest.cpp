/*
 * Checks the guard that trails the runner: how its distance closes and opens over time, how late
 * it copies a jump, and where it stands. The distance links these, since it sets both the guard's
 * place behind the runner and, divided by the speed, the delay of the copy. A restart picks the
 * near distance of 10 or the far one of 50 before a test goes on.
 */
#include "tests/character/RunnerFixture.h"

#include <cmath>

TEST_F(RunnerFixture, GuardCatchesUpInItsDurationAndFallsBackSlower) {
    guard->Restart(false);
    EXPECT_FLOAT_EQ(guard->distanceToCharacter, 50);
    guard->CatchUp();
    EXPECT_TRUE(guard->closeToCharacter);
    EXPECT_TRUE(guard->isShowing);
    stepFor(0.35f);
    EXPECT_NEAR(guard->distanceToCharacter, 30, 1.5f); // smoothstep(0.5) of the way
    stepFor(0.4f);
    EXPECT_FLOAT_EQ(guard->distanceToCharacter, 10);

    guard->ResetCatchUp();
    EXPECT_FALSE(guard->closeToCharacter);
    // Falling back takes 1.5 s, so 0.75 s is again half-way, at 30. The hiding takes twice that, 3
    // s: the guard still shows at 1.55 s and is gone at 3.15 s.
    stepFor(0.75f);
    EXPECT_NEAR(guard->distanceToCharacter, 30, 1.5f);
    stepFor(0.8f);
    EXPECT_FLOAT_EQ(guard->distanceToCharacter, 50);
    EXPECT_TRUE(guard->isShowing); // the loop fades for twice as long before the guard hides
    stepFor(1.6f);
    EXPECT_FALSE(guard->isShowing);
}

TEST_F(RunnerFixture, GuardNearbyIsNotCaughtUpAgain) {
    guard->Restart(true);
    guard->distanceToCharacter = 12;
    guard->CatchUp();
    stepFor(0.8f);
    // A fresh catch-up would have pulled it in to 10.
    EXPECT_FLOAT_EQ(guard->distanceToCharacter, 12);
}

// At 100 units per second the guard copies a jump 0.1 s later when near, 0.5 s when far.
TEST_F(RunnerFixture, GuardCopiesTheJumpAfterTheTimeToCoverTheGap) {
    speed = 100;
    int guardJumps = 0;
    CharacterNeighboursNew::Current().playerDidThis = [&](TaskTargetNew t, int, int) {
        guardJumps += t == TaskTargetNew::GuardJump;
    };
    for (const bool near : {true, false}) {
        guard->Restart(near);
        guard->verticalSpeed = 0;
        character->OnJump.raise();
        const float delay = near ? 0.1f : 0.5f;
        int frames = 0;
        // The frame limit ends the loop even if the guard never jumps.
        while (guard->verticalSpeed <= 0 && frames < 60) {
            engine.step(dt);
            ++frames;
        }
        EXPECT_NEAR(frames * dt, delay, 1.5f * dt) << near;
        EXPECT_NEAR(guard->verticalSpeed, 0.7f * std::sqrt(2 * 20 * 200.0f), 3) << near;
    }
    // Two jumps are copied in the loop, but only one is reported as a guard jump.
    EXPECT_EQ(guardJumps, 1);
}

TEST_F(RunnerFixture, GuardFollowsBehindTheRunner) {
    guard->Restart(true);
    character->transform().setPosition({20, 0, 300});
    stepFor(1.0f);
    const glm::vec3 p = guard->transform().position();
    EXPECT_NEAR(p.x, 20, 0.1f);
    EXPECT_FLOAT_EQ(p.z, 300 - guard->distanceToCharacter);
    EXPECT_GE(p.y, 0);
}

TEST_F(RunnerFixture, GuardStandingStillCopiesAtOnceInsteadOfDividingByZero) {
    speed = 0;
    guard->Restart(true);
    EXPECT_FLOAT_EQ(guard->CopyDelay(), 0);
}
