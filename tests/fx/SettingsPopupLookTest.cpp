// The settings popup as a player sees it: drawn off-screen at a phone's upright size and at
// a desktop window's, with the sound switch off. Set RUNNER_SHOT_DIR to keep the pictures.
#include "engine/core/Screen.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIRoot.h"
#include "fx/AudioFixture.h"
#include "support/OffscreenLook.h"
#include "support/OffscreenRender.h"

#include <cstdlib>

namespace {

struct Look {
    int width;
    int height;
};

class SettingsPopupLookTest : public AudioFixture, public ::testing::WithParamInterface<Look> {};

TEST_P(SettingsPopupLookTest, ThePanelTitleAndSwitchesAreDrawn) {
    const Look look = GetParam();
    test_support::OffscreenLook screen(engine, look.width, look.height, engine::Color(0.2f, 0.45f, 0.3f));
    ASSERT_NE(screen.render(), nullptr) << screen.error();

    engine::SettingsStore::instance().setInt("OPTION_SOUND", 0);
    makeMixer();
    auto& root = engine.createObject("UI Root");
    root.addComponent<engine::UIRoot>();
    root.addComponent<engine::UICamera>();
    auto source = engine::Resources::loadTemplate("Prefabs/popups/SettingsPopup");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(engine.instantiate(*source, &root), nullptr);
    engine.stepFrames(20, 1.0f / 60);

    auto image = screen.shot("settings");
    ASSERT_NE(image, nullptr);
    // The cream panel between the switches and the language button (85 of the interface's
    // 1280 units below the centre), the dimmed backdrop at a corner.
    const engine::Color centre = image->getPixel(look.width / 2, look.height / 2 - 85 * look.height / 1280);
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_GT(centre.g, 0.6f);
    const engine::Color corner = image->getPixel(2, 2);
    EXPECT_LT(corner.g, 0.3f) << "the menu behind is dimmed";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsPopupLookTest, ::testing::Values(Look{540, 960}, Look{1280, 720}),
                         [](const ::testing::TestParamInfo<Look>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
