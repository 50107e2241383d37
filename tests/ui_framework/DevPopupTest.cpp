/*
 * Drives the two developer popups through their own buttons, text fields and slider, and checks
 * what changes behind them. A test opens a popup by name through the controller, presses its wired
 * buttons, then reads the shared profile, run, statistics or sky objects. Tests of the gameplay
 * popup build a run first, because that popup pauses it and edits its tuning. Those shared objects
 * outlive a popup, so amounts are compared with values read beforehand wherever the starting value
 * matters.
 */
#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "game/fx/SceneEffectManager.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunningNew.h"
#include "game/screens/GamingTestPopup.h"
#include "game/screens/TestPopup.h"

#include <gtest/gtest.h>

namespace {

struct DevPopupTest : ScreenFixture {
    // The statistics object is a singleton, so it is reset on both sides of a test: chest counts
    // neither come in from an earlier test nor leak into a later one.
    DevPopupTest() { GameStatsNew::ResetInstance(); }
    ~DevPopupTest() override { GameStatsNew::ResetInstance(); }

    // Call this with an empty popup queue. A popup queued behind a shown one is not loaded yet, so
    // the cache would have nothing to return. The cast also gives null when the template holds a
    // different screen type.
    template <class T> T& open(const char* name) {
        controller->QueuePopup(name);
        auto* popup = dynamic_cast<T*>(controller->GetScreenFromCache(name));
        EXPECT_NE(popup, nullptr) << name << " loads from its template";
        return *popup;
    }
    // An ASSERT macro needs a void function and leaves just this helper, so after a missing button
    // the test is marked failed but the calling test body still goes on.
    static void click(engine::Ref<engine::UIButton>& button) {
        ASSERT_TRUE(button) << "the template wires every button";
        button->onClick();
    }
    // The run controller is created before the game, and one frame passes before either is used.
    // Call this before opening the gameplay popup, which needs a run to pause.
    GameNew& makeGame() {
        engine.createObject("States").addComponent<RunningNew>();
        game = &engine.createObject("Game").addComponent<GameNew>();
        engine.step(kDt);
        return *game;
    }
    GameNew* game = nullptr;
};

TEST_F(DevPopupTest, AccountButtonsChangeTheProfile) {
    auto& profile = PlayerInfoNew::Instance();
    // Starting amounts are read rather than assumed, since the add buttons are checked by
    // difference and the clear button by zero.
    int coins = profile.amountOfCoins();
    int keys = profile.amountOfKeys();
    auto& popup = open<TestPopup>("TestPopup");
    EXPECT_TRUE(popup.isActive);

    click(popup.addMoneyButton);
    click(popup.addKeysButton);
    EXPECT_EQ(profile.amountOfCoins(), coins + 10000);
    EXPECT_EQ(profile.amountOfKeys(), keys + 100);
    click(popup.clearButton);
    EXPECT_EQ(profile.amountOfCoins(), 0);
    EXPECT_EQ(profile.amountOfKeys(), 0);

    click(popup.levelUpButton);
    // One press takes the profile from level 1 to exactly 2, so the amount added depends on the
    // experience already held.
    EXPECT_EQ(profile.AmountOfLevel(), 2) << "the experience still needed for the next level was added";
    click(popup.resetLevelButton);
    EXPECT_EQ(profile.AmountOfExp(), 0);
    EXPECT_EQ(profile.AmountOfLevel(), 1) << "level 0 reads as the first level";

    click(popup.finishMissionsButton);
    // A single press has to complete the whole set, so every slot is looked at, not just the
    // first.
    for (int slot = 0; slot < TasksManagerNew::kTasksPerSet; ++slot) {
        EXPECT_TRUE(TasksManagerNew::Instance().GetTaskInfo(slot).complete);
    }
}

TEST_F(DevPopupTest, SignInTestRunsOncePerShowing) {
    engine::LogCapture quiet;
    auto& popup = open<TestPopup>("TestPopup");
    click(popup.signInButton);
    click(popup.signInButton);
    // The second press adds nothing: the rewards popup is queued once and waits behind the popup
    // that is still shown.
    EXPECT_EQ(controller->PopupQueue(), (std::vector<std::string>{"TestPopup", "DailyRewardsPopup"}));

    click(popup.closeButton);
    // The popup stays active while its exit plays, so frames must pass before the next popup in
    // the queue is checked.
    stepSeconds(0.3f);
    EXPECT_FALSE(popup.isActive);
    EXPECT_EQ(controller->GetCurrentPopupName(), "DailyRewardsPopup") << "the sign-in popup comes next";
    controller->CloseAllPopups();
    stepSeconds(0.3f);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());

    controller->QueuePopup("TestPopup");
    // The second showing uses the same cached screen object, so the reference from the first is
    // still good. The flag has to be down again by now, or the press below would queue nothing.
    EXPECT_FALSE(popup.bResetSignIn);
    click(popup.signInButton);
    EXPECT_TRUE(controller->IsPopupAlreadyQueued("DailyRewardsPopup"));
}

TEST_F(DevPopupTest, GameplayPopupPausesTheRunWhileShown) {
    makeGame();
    auto& popup = open<GamingTestPopup>("GamingTestPopup");
    EXPECT_TRUE(game->isPaused());
    // A time scale of 0 stops everything that runs on scaled game time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // The run is paused; the popup's tween still plays on real time.
    click(popup.highScoreButton);
    // The exit has to finish while the time scale is still 0. On scaled time it would never end,
    // and the run would stay paused.
    click(popup.closeButton);
    stepSeconds(0.3f);
    EXPECT_FALSE(popup.isActive);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

TEST_F(DevPopupTest, GameplayPopupTakesTypedTuningAndCountsChests) {
    makeGame();
    auto& popup = open<GamingTestPopup>("GamingTestPopup");
    RunningNew* running = RunningNew::Instance();
    ASSERT_NE(running, nullptr);
    ASSERT_TRUE(popup.laneLengthInput && popup.swipeDistanceInput && popup.daySliderBar);
    const float lane = running->characterChangeTrackLength;
    // On opening, the field shows the length without its fraction, so the expected text goes
    // through an int.
    EXPECT_EQ(popup.laneLengthInput->value(), std::to_string(static_cast<int>(lane)));

    // Typed as a player would: select, type, submit. Letters and a second point are refused.
    auto typeInto = [](engine::UIInput& input, const std::string& text) {
        input.select(true);
        // Typing adds to the text already there, so the old value is erased first. The loop ends
        // because each backspace shortens the text.
        while (!input.value().empty()) {
            input.backspace();
        }
        for (char c : text) {
            input.type(c);
        }
        // The typed text reaches the run on submit.
        input.submit();
    };
    // The characters 1, 2, the first point and 5 are kept, the second point and the x are dropped,
    // which leaves 12.5.
    typeInto(*popup.laneLengthInput, "12.5.x");
    EXPECT_FLOAT_EQ(running->characterChangeTrackLength, 12.5f);
    EXPECT_EQ(popup.laneLengthInput->value(), "12.5");
    // Not a number: the value stays and the field shows it again.
    typeInto(*popup.laneLengthInput, "-");
    EXPECT_FLOAT_EQ(running->characterChangeTrackLength, 12.5f);
    EXPECT_EQ(popup.laneLengthInput->value(), "12.5");
    typeInto(*popup.swipeDistanceInput, "0.25");
    EXPECT_FLOAT_EQ(game->GetMinAnalyzeDistance(), 0.25f);
    // A negative distance is refused.
    typeInto(*popup.swipeDistanceInput, "-3");
    // Unlike a lone minus sign, -3 is a valid number, so this checks the range rule and not the
    // parsing.
    EXPECT_FLOAT_EQ(game->GetMinAnalyzeDistance(), 0.25f);

    auto& stats = GameStatsNew::Instance();
    // The button adds its own press index, so two presses give 1 + 2 = 3 on top of this starting
    // count.
    int chests = stats.chestPickups();
    click(popup.chestButton); // index 1: one chest
    click(popup.chestButton); // index 2: two more
    EXPECT_EQ(stats.chestPickups(), chests + 3);

    // The day slider: time of day 1 reads as slider 1; at 0.7 the time is 1.6 and the sky
    // rounds to 2; at 0.5 the time is 2; at 0 the sky of time 3.
    auto& effects = SceneEffectManager::Instance();
    effects.InitSceneEffect();
    // Showing the popup again makes the slider read the time of day that was just initialised.
    popup.Show();
    EXPECT_FLOAT_EQ(popup.DaySlider(), 1);
    EXPECT_FLOAT_EQ(popup.daySliderBar->value(), 1);
    // The slider runs against the time: time = 3 - 2 x slider. So 0.7 gives 3 - 1.4 = 1.6, 0.5
    // gives 2 and 0 gives 3.
    popup.daySliderBar->setValue(0.7f);
    EXPECT_NEAR(effects.globalValue("TimeOfDay"), 1.6f, 1e-4f);
    EXPECT_EQ(effects.skyBox(), 2);
    popup.daySliderBar->setValue(0.5f);
    EXPECT_NEAR(effects.globalValue("TimeOfDay"), 2.0f, 1e-4f);
    popup.daySliderBar->setValue(-4.0f); // held at 0
    EXPECT_FLOAT_EQ(popup.DaySlider(), 0);
    EXPECT_EQ(effects.skyBox(), 3);
}

} // namespace
