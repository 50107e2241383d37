// A run started from the shipped menu: the stage's actors leave their idle loops, the
// guard's arrival starts the chase, and the player's arrival in a later frame ends the intro.
#include "ShippedRunFixture.h"
#include "engine/core/Time.h"
#include "game/screens/PointListNew.h"
#include "game/screens/PointNew.h"
#include "game/screens/PointsManagerNew.h"
#include "game/screens/TopMenuAnimationsNew.h"

namespace {

class MenuStageRunStartTest : public ShippedRunFixture {
protected:
    void SetUp() override {
        loadScenes();
        // Past the menu's opening camera pan, with the stage playing its idle scenes.
        engine.stepFrames(300, kDt);
    }
};

TEST_F(MenuStageRunStartTest, TheStageRunnersArrivalEndsTheIntroInALaterFrame) {
    ASSERT_TRUE(game->IsInTopMenu.Value());
    TopMenuAnimationsNew* stage = TopMenuAnimationsNew::Instance();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->player && stage->enemy);
    PointsManagerNew& player = *stage->player;
    PointsManagerNew& guard = *stage->enemy;
    ASSERT_TRUE(player.enabled());
    ASSERT_TRUE(guard.enabled());
    ASSERT_NE(player.list->CurrentPoint(), nullptr);
    EXPECT_EQ(player.list->CurrentPoint()->group % 2, 0) << "the player idles in a loop";

    std::uint64_t playerStopFrame = 0, guardStopFrame = 0, startedFrame = 0;
    player.onStop.subscribe([&] { playerStopFrame = engine::Time::frameCount(); });
    guard.onStop.subscribe([&] { guardStopFrame = engine::Time::frameCount(); });
    game->OnGameStarted.subscribe([&] { startedFrame = engine::Time::frameCount(); });
    const std::uint64_t runFrame = engine::Time::frameCount();
    startRun();

    EXPECT_EQ(guardStopFrame, runFrame) << "the guard has no way to walk: it arrives as the run starts";
    EXPECT_GT(playerStopFrame, runFrame);
    EXPECT_EQ(startedFrame, playerStopFrame) << "the intro ends with the player's arrival";
    EXPECT_FALSE(player.enabled());
    EXPECT_EQ(player.list->CurrentId(), PointListNew::kFinished);

    // Back at the menu after the run, the stage plays its loops again.
    game->StartTopMenu();
    engine.step(kDt);
    EXPECT_TRUE(player.enabled());
    EXPECT_TRUE(guard.enabled());
}

} // namespace
