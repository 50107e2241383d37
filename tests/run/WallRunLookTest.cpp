// A run along a shipped wall drawn off screen at a phone's and a desktop's size. Set
// RUNNER_SHOT_DIR to keep the pictures.
#include "ShippedRunFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"
#include "game/progression/UpgradesNew.h"
#include "game/run/RunningNew.h"
#include "game/track/TrackNew.h"
#include "game/track/TrackPieceNew.h"
#include "game/track/WallNew.h"
#include "game/track/WallWalkingNew.h"
#include "support/OffscreenRender.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct ShotSize {
    int width;
    int height;
};

class WallRunLookTest : public ShippedRunFixture, public ::testing::WithParamInterface<ShotSize> {
protected:
    // Screen size, render settings and the profile are shared by the whole process, so they are
    // put back for later tests. The destructor also runs when SetUp skipped or failed.
    ~WallRunLookTest() override {
        engine::Screen::setSize(screenWidth, screenHeight);
        engine::RenderSettings::reset();
        PlayerInfoNew::ResetInstance();
    }

    void SetUp() override {
        PlayerInfoNew::ResetInstance();
        ASSERT_TRUE(UpgradesNew::LoadFile());
        render = test_support::addOffscreenRender(engine, GetParam().width, GetParam().height, renderError);
        // The renderer is added before the base SetUp, so the run is set up with it in place.
        // Skipping here returns early and the test body does not run.
        if (!render) {
            GTEST_SKIP() << renderError;
        }
        ShippedRunFixture::SetUp();
    }

    // Member initialisers run before SetUp, so these keep the size from before the off-screen
    // render is added.
    const int screenWidth = engine::Screen::width();
    const int screenHeight = engine::Screen::height();
    engine::RenderSystem* render = nullptr;
    std::string renderError;
};

TEST_P(WallRunLookTest, ARunAlongAWall) {
    WallNew* wall = layPieceHolding<WallNew>();
    ASSERT_NE(wall, nullptr);
    auto* zone = dynamic_cast<engine::Collider*>(wall->bCollider.get());
    ASSERT_NE(zone, nullptr);
    runner->StopStumble();
    // Index and target are set alike so that no lane change is under way; x is then read back from
    // that lane.
    runner->trackIndex = runner->trackIndexTarget = wall->trackIndex;
    runner->trackIndexPosition = static_cast<float>(wall->trackIndex);
    runner->x = runner->GetTrackX();
    // Two units past the near edge puts the runner inside the wall's zone.
    runner->z = zone->bounds().min.z + 2;
    runner->transform().setPosition({wall->transform().position().x, 0, runner->z});
    engine.stepFrames(3, kDt);
    // The swipe has to go towards the side the wall asks for.
    engine::InputSystem::current()->synthetic().swipe(wall->swipeDir == WallNew::SwipeDir::Left
                                                          ? engine::SwipeDirection::Left
                                                          : engine::SwipeDirection::Right);
    engine.stepFrames(30, kDt);
    // Checked before the picture is taken, so a kept picture does show the wall run.
    ASSERT_EQ(game->CurrentState(), WallWalkingNew::Instance());
    ASSERT_NE(render->screenshot(), nullptr);
    test_support::keepScreenshot(*render, "wall_run");
}

INSTANTIATE_TEST_SUITE_P(Sizes, WallRunLookTest, ::testing::Values(ShotSize{540, 960}, ShotSize{1280, 720}));

} // namespace
