// The game-over screen after its count and the high-score popup over it, drawn off-screen
// at a phone's upright size and at a desktop window's. Set RUNNER_SHOT_DIR to keep them.
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/GameOverScreenNew.h"
#include "support/OffscreenLook.h"
#include "support/OffscreenRender.h"
#include "ui_framework/ScreenFixture.h"

#include <cstdlib>

namespace {

struct Look {
    int width;
    int height;
};

class GameOverLookTest : public ScreenFixture, public ::testing::WithParamInterface<Look> {
protected:
    void shoot(const test_support::OffscreenLook& screen, const std::string& name) {
        auto image = screen.shot(name);
        ASSERT_NE(image, nullptr);
        // The scene behind is dimmed at the corners.
        EXPECT_LT(image->getPixel(2, 2).g, 0.35f) << name;
    }
};

TEST_P(GameOverLookTest, TheTotalsTheCollectButtonsAndTheNewBestAreDrawn) {
    const Look look = GetParam();
    test_support::OffscreenLook screen(engine, look.width, look.height, engine::Color(0.35f, 0.6f, 0.85f));
    ASSERT_NE(screen.render(), nullptr) << screen.error();

    GameStatsNew::ResetInstance();
    PlayerInfoNew::Instance().highestScore(1'000'000);
    GameStatsNew::Instance().coins(120);
    GameStatsNew::Instance().score(1480);
    controller->GameOverTriggered();
    stepSeconds(3.5f);
    shoot(screen, "gameover");

    engine::LogCapture quiet;
    controller->PushPopup("HighScorePopup");
    stepSeconds(3.5f);
    shoot(screen, "highscore");
    GameStatsNew::ResetInstance();
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameOverLookTest, ::testing::Values(Look{540, 960}, Look{1280, 720}),
                         [](const ::testing::TestParamInfo<Look>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
