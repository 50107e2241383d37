// The hoverboard screen as the shipped game opens it: the menu's Characters button, the
// character screen's Boards button, the screen's template, the scene's board catalogue and
// the info popup, drawn off-screen at a phone's upright size and at a desktop window's. Set
// RUNNER_SHOT_DIR to keep the pictures.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/PlayerInfoNew.h"
#include "game/screens/CharacterScreenManagerNew.h"
#include "game/screens/CharacterScreenNew.h"
#include "game/screens/HelmScreenNew.h"
#include "game/screens/HelmetModelPreviewFactoryNew.h"
#include "game/screens/HelmetPopupNew.h"
#include "game/screens/HelmetSelectButtonNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "screens/ShippedLookFixture.h"
#include "support/OffscreenRender.h"
#include "support/ShippedMenu.h"

#include <gtest/gtest.h>

namespace {

using HelmScreenShippedTest = ShippedLookTest;

TEST_P(HelmScreenShippedTest, TheCharacterScreensBoardsButtonOpensTheScreenAndItsPopup) {
    auto* ui = openMenu(15000);
    ASSERT_NE(ui, nullptr);
    auto& input = *inputSystem;
    ASSERT_NE(HelmetModelPreviewFactoryNew::Instance(), nullptr) << "the menu scene holds the catalogue";

    input.synthetic().tap(pixel(282, 40)); // the menu's Characters button
    stepSeconds(1.5f);
    ASSERT_EQ(ui->GetTopScreenName(), CharacterScreenNew::kName);
    input.synthetic().tap(pixel(290, 470)); // the character screen's Boards button
    stepSeconds(1.5f);
    ASSERT_EQ(ui->GetTopScreenName(), HelmScreenNew::kName);
    auto* screen = dynamic_cast<HelmScreenNew*>(ui->GetScreenFromCache(HelmScreenNew::kName));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->boards().size(), 6u);
    for (const auto& board : screen->boards()) {
        ASSERT_TRUE(board.helmTransform) << "every holder carries its model";
        EXPECT_EQ(board.helmRoot->layer(), HelmScreenNew::kPreviewLayer);
    }
    auto* models = UIModelControllerNew::Instance();
    ASSERT_NE(models, nullptr);
    ASSERT_NE(models->cachedModel(), nullptr) << "the player's character stands on the stage";
    EXPECT_EQ(models->currentHelmetShown(), HelmetsBase::HelmType::normal);
    auto look = render->screenshot();
    test_support::keepScreenshot(*render, "helm_screen");
    ASSERT_NE(look, nullptr);
    const engine::Color button = at(*look, -120, -395);
    EXPECT_GT(button.b, button.r) << "the blue button of the board already chosen";

    // The next board: the Freestyler, for coins at level 2 while the player is at level 1.
    input.synthetic().swipe(engine::SwipeDirection::Left);
    stepSeconds(1.5f);
    EXPECT_EQ(screen->currentHelmShown(), HelmetsBase::HelmType::bouncer);
    EXPECT_EQ(screen->selectBtn->activeState, HelmetSelectButtonNew::State::level);
    EXPECT_EQ(screen->nameLabel->text(), "Freestyler");
    test_support::keepScreenshot(*render, "helm_screen_level");
    // The Energy board pulls in coins: its skill shows under its name.
    input.synthetic().swipe(engine::SwipeDirection::Left);
    stepSeconds(1.5f);
    EXPECT_EQ(screen->currentHelmShown(), HelmetsBase::HelmType::snowhelm);
    EXPECT_TRUE(screen->skill1Go->activeInHierarchy());
    test_support::keepScreenshot(*render, "helm_screen_skill");

    input.synthetic().tap(pixel(150, -290)); // About
    stepSeconds(1.0f);
    ASSERT_EQ(ui->GetCurrentPopupName(), HelmetPopupNew::kName);
    EXPECT_FALSE(screen->scrollAnchor->activeSelf()) << "the boards step aside for the popup";
    test_support::keepScreenshot(*render, "helmet_popup");
    input.synthetic().key(engine::KeyCode::Escape);
    stepSeconds(1.0f);
    EXPECT_TRUE(ui->IsPopupQueueEmpty());

    input.synthetic().key(engine::KeyCode::Escape);
    stepSeconds(1.5f);
    EXPECT_EQ(ui->GetTopScreenName(), UIScreenControllerNew::kFrontUI);
    EXPECT_EQ(models->cachedModel(), nullptr) << "leaving the screen takes its model away";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HelmScreenShippedTest,
                         ::testing::Values(LookSize{540, 960}, LookSize{1280, 720}), lookSizeName);

} // namespace
