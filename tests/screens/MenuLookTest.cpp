// The main menu and its popups as a player sees them, drawn off-screen at a phone's
// upright size and at a desktop window's. Set RUNNER_SHOT_DIR to keep the pictures.
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "screens/MenuFixture.h"
#include "support/OffscreenRender.h"

#include <cstdlib>

namespace {

struct Look {
    int width;
    int height;
};

class MenuLookTest : public MenuFixture, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        std::string error;
        auto system = test_support::offscreenRenderSystem(GetParam().width, GetParam().height, error);
        ASSERT_NE(system, nullptr) << error;
        render = system.get();
        engine.addSystem(std::move(system));
        overlay = std::make_unique<engine::UIRenderer>(engine);
        render->addOverlay(*overlay);
        auto& camera = engine.createObject("Camera").addComponent<engine::Camera>();
        camera.setClearFlags(engine::ClearFlags::SolidColor);
        camera.backgroundColor = engine::Color(0.45f, 0.65f, 0.9f);
    }
    void TearDown() override {
        if (render) {
            render->removeOverlay(*overlay);
            overlay->releaseDeviceObjects();
        }
    }

    std::shared_ptr<engine::Texture> shot(const std::string& name) {
        auto image = render->screenshot();
        EXPECT_NE(image, nullptr);
        if (const char* shots = std::getenv("RUNNER_SHOT_DIR"); shots && image) {
            image->savePng(std::string(shots) + "/" + name + "_" + std::to_string(GetParam().width) + "x" +
                           std::to_string(GetParam().height) + ".png");
        }
        return image;
    }
    // A point of the interface (y up) from the centre, in units of its 1280-unit height; the
    // picture's rows count from the bottom.
    engine::Color at(const engine::Texture& image, float x, float y) const {
        const float scale = static_cast<float>(GetParam().height) / 1280.0f;
        return image.getPixel(static_cast<int>(GetParam().width / 2 + x * scale),
                              static_cast<int>(GetParam().height / 2 + y * scale));
    }

    engine::RenderSystem* render = nullptr;
    std::unique_ptr<engine::UIRenderer> overlay;
};

TEST_P(MenuLookTest, TheMenuShowsItsTopBarAndPlayButtonAndTheSignInItsCalendar) {
    profile().tutorialStep(3);
    profile().amountOfCoins(1250);
    collectAndWait(1);
    collectAndWait(1);
    showMenu();
    stepSeconds(0.5f);
    controller->CloseAllPopups();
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
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
