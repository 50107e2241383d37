#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/PersistentData.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/run/CharacterNew.h"
#include "game/run/DieNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/ReviveNew.h"
#include "game/run/RunBot.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/screens/SaveMePopupNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/TrackControllerNew.h"
#include "game/track/TutorialNew.h"
#include "game/ui_framework/UIBaseScreenNew.h"
#include "game/ui_framework/UIMessageHelperNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/ShippedMenu.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The shipped scenes loaded as the runner loads them, over a new player's profile in a
// scratch folder.
class DeathAndTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PersistentData::setPath(data.path());
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
        GameNew::checkpointReturns = 0;
        // The same track every time.
        engine::Random::seed(5);
    }
    void TearDown() override {
        engine.shutdown();
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
        engine::PersistentData::resetPath();
    }
    void load(bool bot) {
        ASSERT_TRUE(test_support::loadShippedScenes(engine, test_support::ShippedLoad::within(600, kDt)));
        if (bot) {
            RunBotOptions options;
            options.restartAfterDeath = false;
            installRunBot(engine, options);
        }
        stepSeconds(0.5f);
        game = GameNew::Instance();
        ASSERT_NE(game, nullptr);
    }
    void stepSeconds(float s) { engine.stepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }
    void stepUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt) && !done(); ++i) {
            engine.step(kDt);
        }
    }
    // A player past the tutorial, three seconds into a run.
    void runPastTheTutorial() {
        SaveMeManagerNew::ResetForTests();
        load(false);
        PlayerInfoNew::Instance().tutorialStep(1);
        game->StartGame();
        stepSeconds(3);
    }
    void fatalHit() { game->Character()->OnCriticalHit.raise(CharacterBase::CriticalHitType::Train); }
    // The revive offer the death state shows, once it has opened.
    SaveMePopupNew* reviveOffer() {
        stepUntil([] { return DieNew::Instance()->OfferOpened(); }, 2);
        auto* controller = UIScreenControllerNew::Instance();
        EXPECT_EQ(controller->GetCurrentPopupName(), "SaveMePopup");
        return dynamic_cast<SaveMePopupNew*>(controller->GetTopPopup());
    }
    static void press(engine::GameObject* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy());
        button->getComponent<engine::UIButton>()->onClick();
    }

    TempDir data;
    engine::Engine engine;
    GameNew* game = nullptr;
};

TEST_F(DeathAndTutorialTest, ANewPlayerRunsTheTutorialThenDiesIntoTheMenuWithTheRunRecorded) {
    engine::LogCapture quiet;
    SaveMeManagerNew::ResetForTests();
    load(true);
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    ASSERT_EQ(profile.tutorialStep(), 0);
    game->StartGame();
    stepSeconds(0.1f);
    auto& track = TrackControllerNew::Instance();
    EXPECT_TRUE(track.IsRunningOnTutorialTrack) << "the tutorial piece is laid first";
    // Leaving the first trigger plays the arrow under the camera, its chevrons flowing,
    // and forbids the hoverboard until its own lesson.
    engine::GameObject* arrow = engine::Camera::main()->gameObject().findChild("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->activeSelf());
    stepUntil([&] { return arrow->activeSelf(); }, 2.4f);
    ASSERT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(HelmetNew::Instance().isAllowed);
    stepSeconds(0.5f);
    auto material = arrow->getComponent<engine::MeshRenderer>()->material();
    const float shift = material->getVector("_MainTex_ST").w;
    EXPECT_LT(shift, -0.01f);
    EXPECT_GT(shift, TutorialNew::kArrowTextureShift);
    EXPECT_NEAR(arrow->transform().localPosition().z, 20, 1e-3f) << "in front of the camera";
    stepUntil([&] { return !arrow->activeSelf(); }, 1);
    EXPECT_FALSE(arrow->activeSelf()) << "hidden when its second is over";
    EXPECT_FLOAT_EQ(material->getVector("_MainTex_ST").w, TutorialNew::kArrowTextureShift);
    // Past the first trigger (after the intro) its hint shows on the message label.
    auto* message = engine.findObjectOfType<UIMessageHelperNew>(true);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->_label->text(), Strings::Get(LanguageKey::TUTORIAL_SWIPE_LANE));

    // A fatal hit on the tutorial track returns to the check point; the run goes on.
    stepSeconds(0.6f);
    fatalHit();
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(GameNew::checkpointReturns, 1);

    // The bot runs on to the last trigger, which ends the tutorial and saves the step;
    // the hoverboard lesson allowed the board again.
    stepUntil([&] { return profile.tutorialStep() == 1; }, 60);
    EXPECT_TRUE(HelmetNew::Instance().isAllowed);
    EXPECT_EQ(profile.tutorialStep(), 1);
    EXPECT_FALSE(track.IsRunningOnTutorialTrack);

    // The bot's finger would take the revive it is offered: from here nobody plays.
    ASSERT_NE(RunBot::Instance(), nullptr);
    RunBot::Instance()->setEnabled(false);
    const int runs = profile.numberOfRuns();
    stepSeconds(0.2f);
    fatalHit();
    EXPECT_TRUE(game->isDead);
    EXPECT_EQ(game->CurrentState(), DieNew::Instance());
    // Nobody answers the revive offer: its clock runs out into the game over, and its
    // collect leads to the menu.
    ASSERT_NE(reviveOffer(), nullptr);
    auto* ui = UIScreenControllerNew::Instance();
    ASSERT_NE(ui, nullptr);
    stepUntil([&] { return ui->GetTopScreenName() == "GameoverUI"; }, 15);
    ASSERT_EQ(ui->GetTopScreenName(), "GameoverUI");
    for (int press = 0; press < 30 && !game->IsInTopMenu.Value(); ++press) {
        UIBaseScreenNew* shown =
            ui->isShowingPopup() ? ui->GetTopPopup() : ui->GetScreenFromCache("GameoverUI");
        if (shown) {
            shown->OnMainKey();
        }
        stepUntil([&] { return game->IsInTopMenu.Value(); }, 0.5f);
    }
    stepUntil([&] { return game->IsInTopMenu.Value(); }, 5);
    EXPECT_TRUE(game->IsInTopMenu.Value());
    EXPECT_FALSE(game->CurrentState());
    EXPECT_EQ(profile.numberOfRuns(), runs + 1);
    EXPECT_EQ(SaveMeManagerNew::RevivesThisProcess(), 0) << "the offer ran out unanswered";

    // The next run starts with ordinary pieces.
    game->StartGame();
    stepSeconds(2.5f);
    EXPECT_FALSE(track.IsRunningOnTutorialTrack);

    // The step reached the profile's file.
    PlayerInfoNew::ResetInstance();
    EXPECT_EQ(PlayerInfoNew::Instance().tutorialStep(), 1);
}

TEST_F(DeathAndTutorialTest, AKeyReviveFromTheOfferRunsOnWithTheTrackAheadClear) {
    engine::LogCapture quiet;
    runPastTheTutorial();
    ASSERT_TRUE(game->IsInRunningMode());
    fatalHit();
    ASSERT_EQ(game->CurrentState(), DieNew::Instance());
    SaveMePopupNew* offer = reviveOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME) << "the speed ramp holds";
    // The offer waits for its answer, past the three seconds of the first wait.
    stepSeconds(4);
    EXPECT_TRUE(game->isDead);
    EXPECT_FALSE(game->IsInTopMenu.Value());

    const float reviveZ = game->RunnerPosition().z;
    const float clear = ReviveNew::Instance()->RemoveObstaclesDistance * game->NormalizedGameSpeed();
    EXPECT_GT(clear, 250.0f) << "more than the minimum at a higher speed";
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    const int keys = profile.amountOfKeys();
    ASSERT_GE(keys, 2) << "a new player starts with keys";
    press(offer->UseKeysBtn.get());
    EXPECT_EQ(profile.amountOfKeys(), keys - 2);
    EXPECT_EQ(SaveMeManagerNew::RevivesThisProcess(), 1);
    EXPECT_EQ(SaveMeManagerNew::GetNumberOfKeysToSaveMe(), 4);
    stepSeconds(0.3f);
    EXPECT_FALSE(game->isDead);
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_TRUE(game->isPaused()) << "the in-run display counts down from 3";
    auto* character = CharacterNew::Instance();
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->isJumping || character->IsGrounded.Value());
    const float z = game->RunnerPosition().z;
    const float ahead = reviveZ + clear - z - 10;
    for (int lane = 0; lane < 3; ++lane) {
        // Lanes are measured from the runner: the cities stand side by side in x.
        const float x = game->RunnerPosition().x + 20.0f * (lane - game->RunnerLane());
        const auto view = RunBot::Look(x, z, ahead);
        EXPECT_GT(view.nearest(), ahead) << "lane " << lane;
    }
    stepSeconds(2);
    EXPECT_FALSE(game->isPaused());
    EXPECT_FALSE(game->isDead);
}

TEST_F(DeathAndTutorialTest, CancellingTheOfferShowsGameOverATenthAndTwoFramesLater) {
    engine::LogCapture quiet;
    runPastTheTutorial();
    const int runs = PlayerInfoNew::Instance().numberOfRuns();
    ASSERT_TRUE(game->IsInRunningMode());
    fatalHit();
    SaveMePopupNew* offer = reviveOffer();
    ASSERT_NE(offer, nullptr);
    stepSeconds(1.1f);
    press(offer->backButton.get());
    stepSeconds(0.1f);
    EXPECT_EQ(PlayerInfoNew::Instance().numberOfRuns(), runs);
    stepSeconds(0.1f);
    EXPECT_EQ(PlayerInfoNew::Instance().numberOfRuns(), runs + 1);
    EXPECT_TRUE(game->IsInTopMenu.Value());
}

} // namespace
