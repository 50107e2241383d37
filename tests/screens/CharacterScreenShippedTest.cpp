// The character screen as the shipped game opens it: the menu's Characters button, the
// screen's template and the scene's preview factory, drawn off-screen at a phone's upright
// size and at a desktop window's. Set RUNNER_SHOT_DIR to keep the pictures.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/PlayerInfoNew.h"
#include "game/screens/CharacterScreenManagerNew.h"
#include "game/screens/CharacterScreenNew.h"
#include "game/screens/CharacterScreenSelectButtonNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "screens/ShippedLookFixture.h"
#include "support/OffscreenRender.h"
#include "support/ShippedMenu.h"

#include <gtest/gtest.h>

namespace {

using CharacterScreenShippedTest = ShippedLookTest;

TEST_P(CharacterScreenShippedTest, TheMenusCharactersButtonOpensTheScreenAndBackReturns) {
    // Null means the menu did not open, and nothing after this could work.
    auto* ui = openMenu(1200);
    ASSERT_NE(ui, nullptr);
    auto& input = *inputSystem;

    // pixel() turns a fixed point of the interface into a window position, so the same numbers
    // serve both sizes.
    input.synthetic().tap(pixel(282, 40)); // the menu's Characters button
    // Leaves time for the change of screen to finish before anything is looked up.
    stepSeconds(1.5f);
    ASSERT_EQ(ui->GetTopScreenName(), CharacterScreenNew::kName);
    auto* screen = dynamic_cast<CharacterScreenNew*>(ui->GetScreenFromCache(CharacterScreenNew::kName));
    ASSERT_NE(screen, nullptr);
    // There is one preview for every entry of the character order, so an index into one list fits
    // the other.
    ASSERT_EQ(screen->models().size(), CharactersNew::characterOrder.size());
    for (const auto& preview : screen->models()) {
        ASSERT_TRUE(preview) << "the scene's factory gives every card its model";
        // All previews hang under one anchor, so switching that object off hides the whole row.
        EXPECT_EQ(preview->parent(), screen->characterAnchor.get());
        EXPECT_EQ(preview->layer(), CharacterScreenNew::kPreviewLayer);
    }
    EXPECT_FLOAT_EQ(screen->models()[0]->transform().localScale().x, 16)
        << "the centred model is the largest";
    // Two places from the centre the model is drawn at 12 instead of 16.
    EXPECT_FLOAT_EQ(screen->models()[2]->transform().localScale().x, 12);
    // The large model is separate from the row of previews and is held by its own controller.
    auto* models = UIModelControllerNew::Instance();
    ASSERT_NE(models, nullptr);
    ASSERT_NE(models->cachedModel(), nullptr) << "the large model stands under the stage's anchor";
    EXPECT_EQ(models->cachedModel()->parent(), models->CharacterAnchor.get());
    EXPECT_EQ(models->cachedModel()->layer(), engine::Layers::nameToLayer("3DGUI"))
        << "drawn by the interface's 3D pass, over the panels";
    auto look = render->screenshot();
    test_support::keepScreenshot(*render, "character_screen");
    ASSERT_NE(look, nullptr);
    // The colours are sampled at interface positions, so these checks do not depend on the
    // picture's size.
    const engine::Color card = at(*look, -100, 150 + 60);
    EXPECT_GT(card.b, 0.6f) << "Tag's blue card in the middle";
    const engine::Color button = at(*look, -120, -395);
    // Grey has nearly equal red and blue, whereas the yellow button of a selectable character
    // would have far less blue.
    EXPECT_NEAR(button.r, button.b, 0.1f) << "the grey button of the character already chosen";

    // The next card: Turtlefok, unlocked by tokens.
    input.synthetic().swipe(engine::SwipeDirection::Left);
    stepSeconds(1.5f);
    // Swiping left brings in the next character, and the manager's record has to follow the row.
    EXPECT_EQ(CharacterScreenManagerNew::Instance().currenCharacterShown(),
              CharactersNew::CharacterType::FrogMan);
    EXPECT_EQ(screen->selectButton()->activeState(),
              CharacterScreenSelectButtonNew::ButtonStates::lockedSymbol);
    test_support::keepScreenshot(*render, "character_screen_tokens");

    // Escape acts as the back key and leads to the menu again.
    input.synthetic().key(engine::KeyCode::Escape);
    stepSeconds(1.5f);
    EXPECT_EQ(ui->GetTopScreenName(), UIScreenControllerNew::kFrontUI);
    EXPECT_EQ(models->cachedModel(), nullptr) << "leaving the screen takes its model away";
}

INSTANTIATE_TEST_SUITE_P(Sizes, CharacterScreenShippedTest,
                         ::testing::Values(LookSize{540, 960}, LookSize{1280, 720}), lookSizeName);

} // namespace
