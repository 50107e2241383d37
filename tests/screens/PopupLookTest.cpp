// The run's popups as a player sees them: drawn off-screen at a phone's upright size and at
// a desktop window's. Set RUNNER_SHOT_DIR to keep the pictures.
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/progression/InAppManagerNew.h"
#include "support/OffscreenLook.h"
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
    test_support::OffscreenLook screen(engine, look.width, look.height, engine::Color(0.2f, 0.45f, 0.3f));
    ASSERT_NE(screen.render(), nullptr) << screen.error();

    if (std::string(look.popup) == "NotEnoughCurencyPopup") {
        InAppManagerNew::instance()->SetupNativePopup(4, true, InAppDataNew::DataType::Key);
    } else {
        controller->PushPopup(look.popup);
    }
    ASSERT_EQ(controller->GetCurrentPopupName(), look.popup);
    engine.stepFrames(30, kDt);

    auto image = screen.shot(look.popup);
    ASSERT_NE(image, nullptr);
    // Something is drawn at the centre, and the game behind is dimmed (the tip alone
    // leaves the game as it is).
    const engine::Color centre = image->getPixel(look.width / 2, look.height / 2);
    EXPECT_GT(std::abs(centre.g - 0.45f) + std::abs(centre.r - 0.2f), 0.2f) << look.popup;
    if (std::string(look.popup) != "TipPopup") {
        const engine::Color corner = image->getPixel(2, 2);
        EXPECT_LT(corner.g, 0.3f) << look.popup << ": the game behind is dimmed";
    }
}

std::vector<Look> looks() {
    std::vector<Look> all;
    for (const char* popup :
         {"SaveMePopup", "NotEnoughCurencyPopup", "TipPopup", "NoNetworkPopup", "AppraisePopup", "RedeemPopupNew",
          "NewUpdatePopup", "RatingPopup", "VideoLoadingPopup", "PreBragPopup", "SubscriptionPopup",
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
