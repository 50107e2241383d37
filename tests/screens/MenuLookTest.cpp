// The main menu and its popups as a player sees them, drawn off-screen at a phone's
// upright size and at a desktop window's. Set RUNNER_SHOT_DIR to keep the pictures.
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "screens/MenuFixture.h"
#include "support/OffscreenLook.h"

#include <cstdlib>

namespace {

struct Look {
    int width;
    int height;
};

// The parameter comes in through WithParamInterface because MenuFixture already brings the test
// base class, which must not be inherited twice.
class MenuLookTest : public MenuFixture, public ::testing::WithParamInterface<Look> {
protected:
    // The look is made here and not in a constructor because a failed ASSERT returns from its
    // function, which a constructor does not allow. One trial render stops the test early with the
    // look's own error.
    void SetUp() override {
        screen = std::make_unique<test_support::OffscreenLook>(engine, GetParam().width, GetParam().height,
                                                               engine::Color(0.45f, 0.65f, 0.9f));
        ASSERT_NE(screen->render(), nullptr) << screen->error();
    }
    // Runs before the fixture's destructors, so the look goes while the engine it was given still
    // exists.
    void TearDown() override { screen.reset(); }

    // A missing picture is reported here but still returned as null, so callers assert on it
    // before reading pixels.
    std::shared_ptr<engine::Texture> shot(const std::string& name) {
        auto image = screen->shot(name);
        EXPECT_NE(image, nullptr);
        return image;
    }
    // Takes layout positions around the centre, not pixels: y 584 lies beyond half of either
    // picture's height, yet it serves both sizes.
    engine::Color at(const engine::Texture& image, float x, float y) const { return screen->at(image, x, y); }

    std::unique_ptr<test_support::OffscreenLook> screen;
};

TEST_P(MenuLookTest, TheMenuShowsItsTopBarAndPlayButtonAndTheSignInItsCalendar) {
    profile().tutorialStep(3);
    profile().amountOfCoins(1250);
    collectAndWait(1);
    collectAndWait(1);
    showMenu();
    stepSeconds(0.5f);
    controller->CloseAllPopups();
    // Outlasts the top bar's one-second coin count, so the picture shows a settled menu.
    stepSeconds(1.2f);
    auto menu = shot("frontui");
    ASSERT_NE(menu, nullptr);
    const engine::Color play = at(*menu, -150, -470);
    EXPECT_GT(play.g, 0.5f);
    EXPECT_GT(play.g, play.r) << "the green play button";
    const engine::Color coin = at(*menu, -34, 584);
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_LT(coin.b, 0.5f) << "the gold coin of the top bar";

    controller->PushPopup(DailyLandingPopupNew::kName);
    stepSeconds(0.5f);
    auto daily = shot("daily");
    ASSERT_NE(daily, nullptr);
    const engine::Color panel = at(*daily, 0, -440);
    EXPECT_GT(panel.r, 0.6f) << "the cream panel under the claim button";
    // A raw pixel near the picture's corner, away from the popup's panel.
    const engine::Color corner = daily->getPixel(2, 2);
    EXPECT_LT(corner.b, 0.5f) << "the menu behind is dimmed";

    for (const char* name : {"LevelUpPopup", "PlayerLevelPopup", "NewLevelVersionTip"}) {
        controller->CloseAllPopups();
        stepSeconds(0.3f);
        controller->PushPopup(name);
        stepSeconds(0.5f);
        auto popup = shot(name);
        ASSERT_NE(popup, nullptr);
        EXPECT_GT(at(*popup, 260, -250).r, 0.6f) << name << ": its cream panel";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuLookTest, ::testing::Values(Look{540, 960}, Look{1280, 720}),
                         [](const ::testing::TestParamInfo<Look>& size) {
                             // Gives test names such as "540x960"; gtest accepts only letters,
                             // digits and underscores here, and names must differ.
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
