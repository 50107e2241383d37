// The run's popups as a player sees them: drawn off-screen at a phone's upright size and at
// a desktop window's. Set RUNNER_SHOT_DIR to keep the pictures.
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/progression/InAppManagerNew.h"
#include "support/OffscreenRender.h"
#include "ui_framework/ScreenFixture.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

struct Look {
    const char* popup;
    int width;
    int height;
};

class PopupLookTest : public ScreenFixture, public ::testing::WithParamInterface<Look> {};

TEST_P(PopupLookTest, ThePanelIsDrawnOverADimmedGame) {
    const Look look = GetParam();
    std::string error;
    engine::RenderSystem* render = test_support::addOffscreenRender(engine, look.width, look.height, error);
    ASSERT_NE(render, nullptr) << error;
    engine::UIRenderer overlay(engine);
    render->addOverlay(overlay);
    auto& camera = engine.createObject("Camera").addComponent<engine::Camera>();
    camera.setClearFlags(engine::ClearFlags::SolidColor);
    camera.backgroundColor = engine::Color(0.2f, 0.45f, 0.3f);

    if (std::string(look.popup) == "NotEnoughCurencyPopup") {
        InAppManagerNew::instance()->SetupNativePopup(4, true, InAppDataNew::DataType::Key);
    } else {
        controller->PushPopup(look.popup);
    }
    ASSERT_EQ(controller->GetCurrentPopupName(), look.popup);
    engine.stepFrames(30, kDt);

    auto image = render->screenshot();
    ASSERT_NE(image, nullptr);
    if (const char* shots = std::getenv("RUNNER_SHOT_DIR")) {
        image->savePng(std::string(shots) + "/" + look.popup + "_" + std::to_string(look.width) + "x" +
                       std::to_string(look.height) + ".png");
    }
    // Something is drawn at the centre, and the game behind is dimmed (the tip alone
    // leaves the game as it is).
    const engine::Color centre = image->getPixel(look.width / 2, look.height / 2);
    EXPECT_GT(std::abs(centre.g - 0.45f) + std::abs(centre.r - 0.2f), 0.2f) << look.popup;
    if (std::string(look.popup) != "TipPopup") {
        const engine::Color corner = image->getPixel(2, 2);
        EXPECT_LT(corner.g, 0.3f) << look.popup << ": the game behind is dimmed";
    }
    render->removeOverlay(overlay);
    overlay.releaseDeviceObjects();
}

std::vector<Look> looks() {
    std::vector<Look> all;
    for (const char* popup : {"SaveMePopup", "NotEnoughCurencyPopup", "TipPopup", "NoNetworkPopup",
                              "AppraisePopup", "RedeemPopupNew", "NewUpdatePopup", "RatingPopup", "SubscriptionPopup",
                              "WatchVideoPopup"}) {
        all.push_back({popup, 540, 960});
        all.push_back({popup, 1280, 720});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupLookTest, ::testing::ValuesIn(looks()),
                         [](const ::testing::TestParamInfo<Look>& look) {
                             return std::string(look.param.popup) + "_" + std::to_string(look.param.width) +
                                    "x" + std::to_string(look.param.height);
                         });

} // namespace
