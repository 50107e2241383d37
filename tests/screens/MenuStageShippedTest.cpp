// The main menu as the shipped game draws it: the loading scene, then the menu scene with
// its stage, its screen controller and templates, drawn off-screen at a phone's upright
// size and at a desktop window's. Set RUNNER_SHOT_DIR to keep the pictures.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/run/GameNew.h"
#include "game/screens/FreeViewBoxNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/OffscreenRender.h"
#include "support/ShippedMenu.h"
#include "support/ShippedMenuLook.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class MenuStageShippedTest : public test_support::ShippedMenuLookTest {
protected:
    // The missions popup dims the whole menu behind it.
    void dimmedUnderTheMissions() {
        auto menu = shot("stage_menu");
        ui->PushPopup("Task_popup");
        stepSeconds(1.0f);
        auto tasks = shot("stage_tasks");
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(tasks, nullptr);
        // The awards button, the one menu button the missions panel leaves in sight, is dimmed
        // as much as the play button below the panel.
        const float scale = static_cast<float>(GetParam().height) / 1280.0f;
        auto shade = [&](float x, float y) {
            const int px = static_cast<int>(GetParam().width / 2 + x * scale);
            const int py = static_cast<int>(GetParam().height / 2 + y * scale);
            return tasks->getPixel(px, py).r / std::max(menu->getPixel(px, py).r, 0.01f);
        };
        const float awards = shade(240, -300);
        const float play = shade(-150, -470);
        EXPECT_LT(awards, 0.6f);
        EXPECT_NEAR(awards, play, 0.1f);
        ui->CloseAllPopups();
        stepSeconds(0.5f);
    }
};

// One load of the shipped scenes serves both looks: it is the slow part.
TEST_P(MenuStageShippedTest, APopupDimsTheMenuAndTheVideoBoxFallsOnTheIdleMenuToOfferAVideo) {
    loadMenu();
    dimmedUnderTheMissions();

    auto* box = engine.findObjectOfType<FreeViewBoxNew>();
    ASSERT_NE(box, nullptr) << "the menu stage has its video box";
    EXPECT_FALSE(box->isShow);
    EXPECT_EQ(box->transform().position(), FreeViewBoxNew::kHidden);

    // A popup over the menu holds the count.
    ui->PushPopup("Task_popup");
    stepSeconds(box->wait + 1);
    EXPECT_FALSE(box->isShow);
    ui->CloseAllPopups();
    stepSeconds(box->wait + 1.5f);
    ASSERT_TRUE(box->isShow);
    EXPECT_EQ(box->transform().position(), box->originPos);
    shot("stage_videobox");

    // The player's finger on the box, where the camera shows it.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 onScreen =
        camera->worldToScreenPoint(box->transform().position() + glm::vec3(0, 3.6f, 0));
    ASSERT_GT(onScreen.x, 0);
    ASSERT_LT(onScreen.x, static_cast<float>(GetParam().width)) << "the box stands where the player sees it";
    ASSERT_GT(onScreen.y, 0);
    ASSERT_LT(onScreen.y, static_cast<float>(GetParam().height));
    input->synthetic().tap({onScreen.x, onScreen.y});
    stepSeconds(0.2f);
    EXPECT_EQ(ui->GetCurrentPopupName(), FreeViewBoxNew::kPopup);
    stepSeconds(0.5f);
    shot("watchvideo");

    // A run takes the box off the stage; it falls again on the next stay in the menu.
    ui->CloseAllPopups();
    stepSeconds(0.5f);
    GameNew::Instance()->StartGame();
    stepSeconds(0.5f);
    EXPECT_FALSE(box->isShow);
    EXPECT_EQ(box->transform().position(), FreeViewBoxNew::kHidden);
    EXPECT_FLOAT_EQ(box->time, box->wait);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuStageShippedTest,
                         ::testing::Values(test_support::LookSize{540, 960},
                                           test_support::LookSize{1280, 720}),
                         MenuStageShippedTest::sizeName);

} // namespace
