/*
 * Times the runner's moves frame by frame: lane changes, jumps, rolls and the start of a run. Each
 * test calls the move, steps the engine and compares position, flags and event order with values
 * worked out from the durations or from a gravity of 200 and a jump height of 20. Tests that
 * depend on the ground start the fixture's stepping and let a few frames pass first, so that the
 * runner stands before it jumps.
 */
#include "tests/character/RunnerFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Speed times duration is 24 units in each of the cases used, so a lane change covers the same
// stretch of track at any of these speeds.
struct LaneCase {
    float speed;
    float secondsPerLane;
};

class LaneChangeTest : public RunnerFixture, public ::testing::WithParamInterface<LaneCase> {};

} // namespace

// The running state passes its lane-change length over the speed; the change takes that
// long, one frame at most later, and swings the model out to its full yaw half-way.
TEST_P(LaneChangeTest, TakesItsDurationAndYawsFullyAtMidChange) {
    const auto param = GetParam();
    speed = param.speed;
    character->ChangeTrack(+1, param.secondsPerLane);
    const int frames = static_cast<int>(std::lround(param.secondsPerLane / dt));
    float peakYaw = 0;
    int doneAt = -1;
    // Stops at the change of lane or three frames late. If the change never comes, doneAt stays -1
    // and the first check below fails.
    for (int f = 1; f <= frames + 3 && doneAt < 0; ++f) {
        engine.step(dt);
        // At 60 frames per second, 0.4 s is 24 frames, so the yaw is read on frame 12.
        if (f == frames / 2) {
            peakYaw = character->characterRotation;
        }
        if (character->trackIndex == 2) {
            doneAt = f;
        }
    }
    EXPECT_GE(doneAt, frames);
    EXPECT_LE(doneAt, frames + 1);
    EXPECT_NEAR(peakYaw, 45.0f, 0.5f);
    EXPECT_FLOAT_EQ(character->x, 20.0f);
    EXPECT_FLOAT_EQ(character->characterRotation, 0.0f);
    EXPECT_EQ(character->trackMovement, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LaneChangeTest,
                         ::testing::Values(LaneCase{60, 0.4f}, LaneCase{120, 0.2f}, LaneCase{240, 0.1f}));

TEST_F(RunnerFixture, SwipeOffTheTrackStumblesOnceAndQueuesTheRepeat) {
    int stumbles = 0;
    character->OnStumble.subscribe([&](auto type, auto side, auto, const std::string&) {
        ++stumbles;
        EXPECT_EQ(type, CharacterBase::StumbleType::Side);
        EXPECT_EQ(side, CharacterBase::StumbleHorizontalHit::Right);
    });
    character->ChangeTrack(+1, 0.1f);
    stepFor(0.2f);
    ASSERT_EQ(character->trackIndex, 2);
    character->ChangeTrack(+1, 0.1f);
    stepFor(0.1f);
    character->ChangeTrack(+1, 0.1f);
    stepFor(0.1f);
    // The second swipe off the edge comes 0.1 s after the first and raises no further event,
    // though the movement is still set to +1 at the end.
    EXPECT_EQ(stumbles, 1);
    EXPECT_EQ(character->trackIndex, 2);
    EXPECT_EQ(character->trackMovement, 1);
}

TEST_F(RunnerFixture, ReverseSwipeMidChangeTakesTimeForTheRemainingDistance) {
    character->ChangeTrack(+1, 0.2f);
    stepFor(0.1f); // half-way to lane 2
    character->ChangeTrack(-1, 0.2f);
    int frames = 0;
    while (character->trackMovement != 0 && frames < 60) {
        engine.step(dt);
        ++frames;
    }
    // Back from 1.5 to lane 1: half a lane, so half the time.
    EXPECT_NEAR(frames * dt, 0.1f, 1.5f * dt);
    EXPECT_EQ(character->trackIndex, 1);
    EXPECT_FLOAT_EQ(character->x, 0.0f);
}

namespace {

struct JumpCase {
    int fps;
    int landingFrame;
};

class JumpTest : public RunnerFixture, public ::testing::WithParamInterface<JumpCase> {};

// Height after n frames of semi-implicit steps (gravity first, then the move).
float discreteHeight(int n, float v, float g, float step) {
    // Frame k moves by (v - k * g * step) * step, and the k from 1 to n add up to n(n + 1) / 2.
    // For v = 89.44, g = 200 and 60 frames per second, the first frame gives 1.491 - 0.056 =
    // 1.435.
    return n * v * step - g * step * step * n * (n + 1) / 2.0f;
}

} // namespace

TEST_P(JumpTest, ReachesItsApexAndLandsOnTheExpectedFrame) {
    const auto param = GetParam();
    // Replaces the fixture's own step length, so it has to be set before stepping starts.
    dt = 1.0f / static_cast<float>(param.fps);
    startStepping();
    engine.stepFrames(3, dt);
    ASSERT_TRUE(controller->isGrounded());
    int landings = 0;
    int landedAt = -1;
    int frame = 0;
    // Subscribed after the settling frames, so that only the landing of this jump is counted. The
    // handler reads the loop's counter by reference, which is why the counter is declared outside
    // the loop.
    character->OnLanding.subscribe([&](engine::Transform&) {
        ++landings;
        landedAt = frame;
    });
    character->Jump();
    const float v = character->verticalSpeed;
    EXPECT_NEAR(v, std::sqrt(2 * 20 * 200.0f), 1e-3f);
    float apex = 0;
    float expectedApex = 0;
    // Five extra frames let a late or a second landing show up.
    for (frame = 1; frame <= param.landingFrame + 5; ++frame) {
        engine.step(dt);
        apex = std::max(apex, character->transform().position().y);
        expectedApex = std::max(expectedApex, discreteHeight(frame, v, 200, dt));
    }
    EXPECT_NEAR(apex, expectedApex, 0.05f);
    // Stepping loses about v * dt / 2 against the ideal 20: the apex is near 19.25 at 60 frames
    // per second and near 18.5 at 30.
    EXPECT_NEAR(apex, 20 - v * dt / 2, 0.1f);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(landedAt, param.landingFrame);
    EXPECT_FALSE(character->isJumping);
    EXPECT_TRUE(character->IsGrounded.Value());
}

// The ground is met on the frame the height goes below 0 (52.7 frames at 60, 25.8 at
// 30); the landing is told on the next frame's gravity step.
INSTANTIATE_TEST_SUITE_P(FrameRates, JumpTest, ::testing::Values(JumpCase{60, 54}, JumpCase{30, 27}));

TEST_F(RunnerFixture, LateJumpWindowAndBufferedJump) {
    struct Case {
        float verticalSpeed;
        bool jumps;
        bool buffered;
    };
    // In the air, falling at 20 still allows a jump, falling at 30 only stores it for the landing,
    // and rising does neither. Both flags are reset on each pass, because the previous jump may
    // have set them.
    for (const Case& c : {Case{-20, true, false}, Case{-30, false, true}, Case{5, false, false}}) {
        character->transform().setPosition({0, 30, 0});
        controller->Move({0, 0.01f, 0}); // airborne
        character->isJumping = false;
        character->inAirJump = false;
        character->verticalSpeed = c.verticalSpeed;
        character->Jump();
        EXPECT_EQ(character->isJumping, c.jumps) << c.verticalSpeed;
        EXPECT_EQ(character->inAirJump, c.buffered) << c.verticalSpeed;
    }
}

TEST_F(RunnerFixture, RollSqueezesTheShapesAndDrivesDown) {
    character->Roll();
    EXPECT_FLOAT_EQ(controller->height(), 4);
    EXPECT_FLOAT_EQ(capsule->center().y, 4);
    // The same speed as a jump's take-off, about 89.4, but downward.
    EXPECT_NEAR(character->verticalSpeed, -std::sqrt(2 * 20 * 200.0f), 1e-3f);
    character->EndRoll();
    EXPECT_FLOAT_EQ(controller->height(), 10);
    EXPECT_FLOAT_EQ(capsule->height(), 12);
    EXPECT_FLOAT_EQ(capsule->center().y, 6);
}

// Landing after a ground jump tells what the downward ray passed over, before the landing.
TEST_F(RunnerFixture, JumpOverTrainAndCarIsToldBeforeTheLanding) {
    speed = 100;
    startStepping();
    engine.stepFrames(3, dt);
    auto zone = [&](const char* name, float z0, float z1, const char* tag) {
        auto& box = obstacle(name, {-10, 0, z0}, {10, 3, z1}, tag, "Default", true);
        return &box;
    };
    // Read after the settling frames, because the runner is already moving and the zones must lie
    // ahead of the take-off point.
    const float z = character->z;
    zone("train", z + 15, z + 40, "HitTrain");
    zone("car", z + 50, z + 70, "HitCar");
    std::vector<std::string> order;
    character->OnJumpOverTrain.subscribe([&] { order.push_back("train"); });
    // No bus is placed; listening for one makes a wrongly told bus show up in the order.
    character->OnJumpOverBus.subscribe([&] { order.push_back("bus"); });
    character->OnJumpOverCar.subscribe([&] { order.push_back("car"); });
    character->OnLanding.subscribe([&](engine::Transform&) { order.push_back("landing"); });
    character->Jump();
    // The jump lasts about 2 * 89.4 / 200 = 0.89 s and covers some 89 units, so both zones, which
    // end at 70, are passed before the landing.
    stepFor(1.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"train", "car", "landing"}));
}

TEST_F(RunnerFixture, RunStartsStumblingWithTheGuardNear) {
    // Sends the guard far away first, so that its being near afterwards comes from the runner's
    // restart.
    guard->Restart(false);
    character->Restart();
    EXPECT_TRUE(character->IsStumbling());
    EXPECT_TRUE(guard->closeToCharacter);
    EXPECT_FLOAT_EQ(guard->distanceToCharacter, guard->distanceToCharacterMin);
    EXPECT_EQ(character->trackIndex, 1);
    EXPECT_FLOAT_EQ(character->z, 0);
}
