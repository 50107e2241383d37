// The 3D parts of the game-over popups as the shipped game draws them: the player's character
// standing in the new-high-score popup and the chest opening's particles, drawn over the
// panels at the popup's place, at a phone's upright size and at a desktop window's. Set
// RUNNER_SHOT_DIR to keep the pictures.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/InterfaceSceneCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/CharactersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/OpenBoxPopupNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/screens/UIRewardFlyingEffectsNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/OffscreenRender.h"
#include "support/ShippedMenu.h"
#include "support/ShippedMenuLook.h"

#include <gtest/gtest.h>

namespace {

// Where a picture changed, in interface units from the screen's centre (y up).
struct Change {
    int pixels = 0;
    float x = 0;
    float y = 0;
};

class PopupSceneLookTest : public test_support::ShippedMenuLookTest {
protected:
    void loadMenuAndCamera() {
        loadMenu();
        camera = engine.findObjectOfType<engine::InterfaceSceneCamera>();
        ASSERT_NE(camera, nullptr) << "the interface has its scene camera";
    }

    // What the interface's scene camera adds to the frame just drawn: the same frame drawn
    // again without it, compared pixel by pixel.
    Change drawnByTheSceneCamera(const std::string& name) {
        test_support::keepScreenshot(*render, name);
        auto with = render->screenshot();
        camera->setEnabled(false);
        render->render(engine);
        auto without = render->screenshot();
        camera->setEnabled(true);
        render->render(engine);
        Change change;
        if (!with || !without) {
            return change;
        }
        const float toUnits = 1280.0f / static_cast<float>(GetParam().height);
        for (int y = 0; y < with->height(); ++y) {
            for (int x = 0; x < with->width(); ++x) {
                const engine::Color a = with->getPixel(x, y), b = without->getPixel(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f) {
                    ++change.pixels;
                    change.x += (static_cast<float>(x) - static_cast<float>(GetParam().width) / 2) * toUnits;
                    change.y += (static_cast<float>(y) - static_cast<float>(GetParam().height) / 2) * toUnits;
                }
            }
        }
        if (change.pixels > 0) {
            change.x /= static_cast<float>(change.pixels);
            change.y /= static_cast<float>(change.pixels);
        }
        return change;
    }

    engine::InterfaceSceneCamera* camera = nullptr;
};

// One load of the shipped scenes serves both popups: it is the slow part.
TEST_P(PopupSceneLookTest, TheHighScoreModelAndTheChestParticlesShowOverThePopups) {
    loadMenuAndCamera();
    // The stage's own camera leaves the interface's 3D layer to the interface.
    const engine::Camera* stage = engine::Camera::main();
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->seesLayer(engine::Layers::nameToLayer("3DGUI")));

    // A run beating the best with three chests picked: the high score, then the chests.
    PlayerInfoNew::Instance().highestScore(10);
    GameStatsNew::Instance().score(4000);
    GameStatsNew::Instance().coins(50);
    GameStatsNew::Instance().chestPickups(0b111);
    ui->GameOverTriggered();
    stepSeconds(1.5f);
    ASSERT_EQ(ui->GetCurrentPopupName(), "HighScorePopup");
    const Change model = drawnByTheSceneCamera("popup_highscore");
    // The character stands in front of the star, above the score.
    EXPECT_GT(model.pixels, GetParam().height * GetParam().height / 300) << "the model is drawn";
    EXPECT_NEAR(model.x, 0, 120);
    EXPECT_NEAR(model.y, 80, 120);

    // Closing the popup takes its model away; the chest opening follows.
    stepSeconds(2.0f);
    ui->ClosePopup("");
    stepSeconds(0.3f);
    ASSERT_EQ(ui->GetCurrentPopupName(), OpenBoxPopupNew::kName);
    auto* models = UIModelControllerNew::Instance();
    ASSERT_NE(models, nullptr);
    EXPECT_TRUE(models->TutorialPopupAnchor->children().empty());

    // The first card comes up with its burst and the fire over the open chest.
    stepSeconds(1.6f);
    const Change sparks = drawnByTheSceneCamera("popup_box_open");
    EXPECT_GT(sparks.pixels, GetParam().height * GetParam().height / 300) << "the particles are drawn";
    EXPECT_NEAR(sparks.x, 0, 160);
    EXPECT_GT(sparks.y, -100) << "around the chest, above the card";
    GameStatsNew::ResetInstance();
}

TEST_P(PopupSceneLookTest, AnUnlockedCharacterStandsInTheCelebrationAndMoves) {
    loadMenuAndCamera();
    ui->ShowUnlockAnimationForCharacter(CharactersNew::CharacterType::MissCup, 0);
    stepSeconds(2.0f);
    ASSERT_EQ(ui->GetCurrentPopupName(), "CelebrationPopup");
    auto* models = UIModelControllerNew::Instance();
    ASSERT_NE(models, nullptr);
    ASSERT_EQ(models->TutorialPopupAnchor->childCount(), 1u) << "the celebration's model";
    engine::GameObject* model = models->TutorialPopupAnchor->child(0);
    EXPECT_EQ(model->layer(), engine::Layers::nameToLayer("3DGUI"));
    const Change drawn = drawnByTheSceneCamera("popup_celebration_unlock");
    EXPECT_GT(drawn.pixels, GetParam().height * GetParam().height / 300) << "the model is drawn";
    EXPECT_NEAR(drawn.x, 0, 120);
    EXPECT_GT(drawn.y, -60) << "above the reward's ribbon";
    // Its idle clips move it: the picture changes from one second to the next.
    auto before = render->screenshot();
    stepSeconds(1.0f);
    auto after = render->screenshot();
    ASSERT_TRUE(before && after);
    int moved = 0;
    for (int y = 0; y < before->height(); y += 2) {
        for (int x = 0; x < before->width(); x += 2) {
            const engine::Color a = before->getPixel(x, y), b = after->getPixel(x, y);
            moved += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f ? 1 : 0;
        }
    }
    EXPECT_GT(moved, 20) << "the character is not standing still";
}

TEST_P(PopupSceneLookTest, ACoinFlyingToTheTopBarShowsItsTrailOverTheMenu) {
    loadMenuAndCamera();
    UIRewardFlyingEffectsNew* effects = UIRewardFlyingEffectsNew::Instance();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(effects->coin);
    engine::ParticleSystem& trail = *effects->coin->particleSystems[0];
    EXPECT_TRUE(camera->seesLayer(trail.gameObject().layer())) << "the interface's 3D pass draws the trail";
    // From the middle of the menu up to the coin counter.
    effects->CoinNew({0, 0}, {-120, 600}, 0.6f, [] {});
    stepSeconds(0.45f);
    const Change sparks = drawnByTheSceneCamera("menu_coin_flight");
    EXPECT_GT(sparks.pixels, GetParam().height * GetParam().height / 2000) << "the sparks are drawn";
    EXPECT_LT(sparks.x, 0) << "towards the counter on the left";
    EXPECT_GT(sparks.y, 60) << "on the way up";
    EXPECT_LT(sparks.y, 560) << "behind the coin, not yet there";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PopupSceneLookTest,
                         ::testing::Values(test_support::LookSize{540, 960},
                                           test_support::LookSize{1280, 720}),
                         PopupSceneLookTest::sizeName);

} // namespace
