/*
 * Drives the follow camera by hand, with no runner present: each frame steps the engine and then
 * passes a position to UpdatePosition. The tests read back the clamped position, the blended
 * offsets and the field of view. The neighbour hooks and the screen size are global, so the
 * fixture sets them up before each test and resets them afterwards.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/CharacterNeighboursNew.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Mode = CameraFollowModeNew;

class CameraTest : public ::testing::Test {
protected:
    // The flying and spring configurations are copies of the normal one with another offset, so
    // the heights 30, 50 and 70 tell which one is in force. StartRun comes last, when the
    // configurations are in place.
    CameraTest() {
        CharacterNeighboursNew::Reset();
        engine::Screen::setSize(1080, 1920);
        auto& rig = engine.createObject("CameraRig");
        auto& cam = engine.createObject("Camera", &rig);
        camera = &cam.addComponent<CharacterCameraNew>();
        auto& c = camera->currentCameraFollowPlayerConfig;
        c.NormalConfig.PositionOffset = {0, 30, -40};
        c.NormalConfig.LookAtOffset = {0, 10, 30};
        c.NormalConfig.cameraFOV = 36;
        c.NormalConfig.CameraClamp = {-15, 15};
        c.FlyingConfig = c.NormalConfig;
        c.FlyingConfig.PositionOffset = {0, 50, -60};
        c.SpringConfig = c.NormalConfig;
        c.SpringConfig.PositionOffset = {0, 70, -50};
        engine.step(dt);
        camera->StartRun({0, 0, 0}, glm::quat(1, 0, 0, 0));
    }
    // Tests replace hooks with lambdas of their own, so they are reset here; a size of 0 by 0
    // stands for a screen that reports none.
    ~CameraTest() override {
        CharacterNeighboursNew::Reset();
        engine::Screen::setSize(0, 0);
    }
    // The engine steps first, so the camera is updated with that frame's time already in place.
    void follow(glm::vec3 p, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.step(dt);
            camera->UpdatePosition(p, glm::quat(1, 0, 0, 0), dt, true);
        }
    }

    float dt = 1.0f / 60;
    engine::Engine engine;
    CharacterCameraNew* camera = nullptr;
};

} // namespace

// The clamp of -15 to 15 applies to the distance from the origin: 530 is 30 past 500, so it is
// held at 515, while 490 is only 10 short and passes unchanged.
TEST_F(CameraTest, FollowedXIsHeldAtTheClampOfItsSide) {
    struct Case {
        float origin;
        float runnerX;
        float expectedX;
    };
    // Cities stand 500 apart; the clamp is measured from the current city's origin.
    for (const Case& c :
         {Case{0, 30, 15}, Case{0, -30, -15}, Case{0, 10, 10}, Case{500, 530, 515}, Case{500, 490, 490}}) {
        CharacterNeighboursNew::Current().trackOriginX = [&] { return c.origin; };
        // With smoothing on, a single frame would stop short of the expected x.
        camera->SmoothCameraHorizontalMovement = false;
        follow({c.runnerX, 0, 100}, 1);
        EXPECT_FLOAT_EQ(camera->previousCharacterPosX, c.expectedX) << c.origin << " " << c.runnerX;
        EXPECT_FLOAT_EQ(camera->transform().position().x, c.expectedX);
    }
}

// The runner is at 40 but counts as no higher than 5, and the normal offset of 30 is added after
// that limit, which gives 35.
TEST_F(CameraTest, MaxHeightHoldsWhileHeightIsSmoothed) {
    camera->SetMaxCameraHeight(5);
    follow({0, 40, 0}, 30);
    EXPECT_LE(camera->previousCharacterPosY, 5);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 5 + 30);
}

TEST_F(CameraTest, FlyUpEndsFlyingAndFlyDownReturnsToNormal) {
    camera->SetCameraTransition(Mode::FlyUp, 0.5f);
    // 0.5 s is 30 frames; the extra one makes up for rounding in the summed time.
    follow({0, 0, 0}, 31);
    EXPECT_EQ(camera->CurrentFollowMode, Mode::Flying);
    // The height changes by 20 over the transition, so one frame is worth 20 / 30, about 0.67, and
    // the check allows for that much.
    EXPECT_NEAR(camera->CurrentCameraConfig.PositionOffset.y, 50, 20 * dt / 0.5f + 1e-3f);
    camera->SetCameraTransition(Mode::FlyDown, 0.5f);
    follow({0, 0, 0}, 31);
    EXPECT_EQ(camera->CurrentFollowMode, Mode::Normal);
    EXPECT_NEAR(camera->CurrentCameraConfig.PositionOffset.y, 30, 20 * dt / 0.5f + 1e-3f);
}

// Here the progress is set by the caller instead of growing with time. Reaching 1 on the way up
// hands over to SpringDown at the spring height of 70; reaching 1 again ends in Normal at 30.
TEST_F(CameraTest, SpringArcHandsOverAndBlendsBack) {
    camera->SetCameraTransition(Mode::SpringUp, 1);
    camera->SetCurrentSpringProgress(1);
    follow({0, 0, 0}, 1);
    EXPECT_EQ(camera->CurrentFollowMode, Mode::SpringDown);
    EXPECT_FLOAT_EQ(camera->CurrentCameraConfig.PositionOffset.y, 70);
    camera->SetCurrentSpringProgress(1);
    follow({0, 0, 0}, 1);
    EXPECT_EQ(camera->CurrentFollowMode, Mode::Normal);
    EXPECT_FLOAT_EQ(camera->CurrentCameraConfig.PositionOffset.y, 30);
}

TEST_F(CameraTest, FieldOfViewFollowsTheAspectAndTablets) {
    // Fast enough for the angle to reach its target within one frame.
    camera->FOVBlendSpeed = 1000;
    follow({0, 0, 0}, 1);
    // The configured 36 is divided by the aspect: 36 / 0.5625 = 64. A tablet gets a fixed 70
    // instead, whatever the aspect.
    EXPECT_NEAR(camera->fieldOfView, 36 / (1080.0f / 1920.0f), 1e-3f);
    CharacterNeighboursNew::Current().isIPad = [] { return true; };
    follow({0, 0, 0}, 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70);
    // A screen that reports no size yet must not divide the angle by zero.
    CharacterNeighboursNew::Current().isIPad = [] { return false; };
    engine::Screen::setSize(0, 0);
    follow({0, 0, 0}, 1);
    EXPECT_TRUE(std::isfinite(camera->fieldOfView));
    EXPECT_NEAR(camera->fieldOfView, 36 / CharacterCameraNew::kPortraitAspect, 1e-3f);
}

// The engine camera is added after StartRun, so following must pick it up at that point and not
// rely on having seen it at the start.
TEST_F(CameraTest, AppliedFieldOfViewReachesTheEngineCamera) {
    auto& cam = camera->gameObject().addComponent<engine::Camera>();
    camera->FOVBlendSpeed = 1000;
    follow({0, 0, 0}, 1);
    EXPECT_FLOAT_EQ(cam.fieldOfView, camera->fieldOfView);
    EXPECT_NEAR(cam.fieldOfView, 36 / cam.aspect(), 1e-3f);
}

TEST_F(CameraTest, PausedFrameKeepsTheCameraStill) {
    follow({10, 5, 0}, 10);
    const glm::vec3 before = camera->transform().position();
    engine.time().timeScale = 0;
    engine.step(dt);
    // The delta passed in is 0, and dividing by it while smoothing would give NaN or infinity;
    // hence the check for NaN as well as for an unchanged height.
    camera->UpdatePosition({10, 5, 0}, glm::quat(1, 0, 0, 0), 0, true);
    EXPECT_FALSE(std::isnan(camera->transform().position().y));
    EXPECT_FLOAT_EQ(camera->transform().position().y, before.y);
}
