/*
 * Plays game overs from the run's counters to the paid coins. showGameOver() puts coins and score
 * into GameStatsNew and the old best into PlayerInfoNew, then lets the controller show the screen.
 * High-score and chest popups come first, then the count, then the collect buttons, and one
 * collect pays the coins into the profile. These singletons and the screen's static counters
 * outlive a test, so the fixture resets the run's state around each one. The video tests add a
 * channel that has to be registered and started before the screen is used.
 */
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "game/core/CoroutineCNew.h"
#include "game/core/RemoteManager.h"
#include "game/core/Strings.h"
#include "game/fx/ScoreCounterSoundPlayerNew.h"
#include "game/platform_sdk/AppConfigAsset.h"
#include "game/platform_sdk/BaseSdk.h"
#include "game/platform_sdk/SdkClassRegistry.h"
#include "game/progression/ChestGrantNew.h"
#include "game/progression/ShopManagerNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/GameOverDoubleConfirmPopupNew.h"
#include "game/screens/GameOverScreenNew.h"
#include "game/screens/UIHighScorePopup.h"
#include "support/StubPopups.h"
#include "support/TaskTally.h"
#include "ui_framework/ScreenFixture.h"

#include <cmath>

namespace {

using UIScreenExtend::UIScreenTool;

TEST(GameOverFormulaTest, CountTimesHalfwayLabelsAndTheRunSummary) {
    struct Time {
        int coins;
        float seconds;
    };
    // The rows fit 0.3 s plus 0.011 s a coin, capped at 2.5 s: 1 coin gives 0.311, 100 give 1.4,
    // 200 just reach the cap and 5000 stay on it.
    for (const Time& t : {Time{200, 2.5f}, Time{5000, 2.5f}, Time{100, 1.4f}, Time{1, 0.311f}}) {
        EXPECT_NEAR(GameOverScreenNew::CountTime(t.coins), t.seconds, 1e-4f) << t.coins;
    }
    // Halfway through, the easing stands at exactly one half: 1000 + 720 / 2 = 1360.
    EXPECT_EQ(GameOverScreenNew::EasedValue(1000, 1720, 0.5f), 1360);
    EXPECT_EQ(GameOverScreenNew::EasedValue(0, 120, 0.5f), 60);
    EXPECT_EQ(GameOverScreenNew::EasedValue(0, 120, 0.25f), 19) << "eased in: 120 x 0.15625 = 18.75";
    EXPECT_EQ(GameOverScreenNew::EasedValue(0, 120, 1.7f), 120) << "progress past the end is the end";
    // A distance ending in .5 goes to the even neighbour: 2500.5 gives 2500 here and 2501.5 gives
    // 2502 below. Rounding halves up would give 2501 for the first.
    EXPECT_EQ(GameOverScreenNew::RunSummaryText(1720, 120, 7, 2500.5f, 3),
              "得分1720_金币120_倍率7_距离2500_宝箱3");
    EXPECT_EQ(GameOverScreenNew::RunSummaryText(1, 0, 1, 2501.5f, 0), "得分1_金币0_倍率1_距离2502_宝箱0");
}

// The shipped "GameoverUI" under a screen controller, with the run's counters set by the
// test and the custom life events and mission reports counted.
class GameOverScreenTest : public ScreenFixture {
protected:
    GameOverScreenTest() {
        GameStatsNew::ResetInstance();
        // The game-over and banked-coin counters are static, so they would otherwise carry over
        // from the test before.
        GameOverScreenNew::ResetCounts();
        ShopManagerNew::ResetInstance();
        ChestGrantNew::Reset();
        input = &engine.addSystem<engine::InputSystem>();
        UIScreenTool::Instance().CustomLifeEvent.subscribe([this](UIScreenType type, int index) {
            // Other screens and other indices pass through the same event; only the one sent after
            // the count is tallied.
            if (type == UIScreenType::GameoverUI && index == 0) {
                ++afterCount;
            }
        });
        engine.step(kDt);
    }
    ~GameOverScreenTest() override {
        GameStatsNew::ResetInstance();
        ChestGrantNew::Reset();
    }

    // The default best is far above the scores used here, so no high-score popup comes before the
    // count unless a test passes a lower one. Chest pickups are left alone and can be set
    // beforehand.
    GameOverScreenNew& showGameOver(int coins, int score, int best = 1'000'000'000) {
        PlayerInfoNew::Instance().highestScore(best);
        GameStatsNew::Instance().coins(coins);
        GameStatsNew::Instance().score(score);
        // Comes after the counters and the best, because the screen takes its totals and decides
        // on a new best while it is being shown.
        controller->GameOverTriggered();
        auto* screen = dynamic_cast<GameOverScreenNew*>(controller->GetScreenFromCache("GameoverUI"));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // A null reference counts as hidden, and so does an active object under an inactive parent.
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    static std::string text(const engine::Ref<engine::UILabel>& l) { return l ? l->text() : "?"; }
    // Calls the handler directly, without asking whether the button is visible. Tests rely on this
    // to press buttons that are already hidden.
    static void click(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        o->getComponent<engine::UIButton>()->onClick();
    }
    // The key goes down and up in separate frames, so each change gets an update of its own.
    void press(engine::KeyCode key) {
        input->keyEvent(key, true);
        engine.step(kDt);
        input->keyEvent(key, false);
        engine.step(kDt);
    }
    // Seconds until the collect buttons come up, stepping frame by frame.
    float secondsUntilCollect(GameOverScreenNew& s, float limit = 10) {
        float t = 0;
        // The limit ends the loop when the buttons never appear; the time returned is then about
        // 10 s, well beyond any count.
        while (!shown(s.receiveObj) && t < limit) {
            engine.step(kDt);
            t += kDt;
        }
        return t;
    }

    TaskTally tally;
    engine::InputSystem* input = nullptr;
    int afterCount = 0;
};

// 0.2 s before the count, the count, 0.1 s after it: then the buttons and one event.
TEST_F(GameOverScreenTest, TheCountTakesItsTimeEasesAndEndsOnTheRunsTotals) {
    struct Case {
        int coins;
        float count;
    };
    for (const Case& c : {Case{200, 2.5f}, Case{100, 1.4f}, Case{1, 0.311f}}) {
        auto& s = showGameOver(c.coins, 1000);
        // The coins also add to the score, so the label counts up to the run's score plus their
        // converted value.
        const int total = 1000 + GameStatsNew::CoinToScoreConversion(c.coins);
        EXPECT_EQ(s.scoreTo, total);
        EXPECT_TRUE(shown(s.jumpCountBtn));
        EXPECT_FALSE(shown(s.receiveObj));
        // Stops in the middle of the count, where the easing is at one half. For 200 coins that is
        // 1.45 s after showing, and the label should read 100, give or take 17.
        stepSeconds(0.2f + c.count / 2);
        const int midCoins = std::stoi(text(s.collectedCoinLabel));
        EXPECT_NEAR(midCoins, c.coins / 2.0, c.coins * 0.08 + 1) << c.coins;
        const float rest = secondsUntilCollect(s);
        // For 200 coins the whole wait is 0.2 + 2.5 + 0.1 = 2.8 s, with three frames of slack for
        // stepping.
        EXPECT_NEAR(0.2f + c.count / 2 + rest, 0.2f + c.count + 0.1f, 3 * kDt) << c.coins;
        EXPECT_EQ(text(s.collectedCoinLabel), std::to_string(c.coins));
        EXPECT_EQ(text(s.scoreLabel), std::to_string(total));
        EXPECT_FALSE(shown(s.jumpCountBtn));
        EXPECT_EQ(afterCount, 1) << c.coins;
        // Child 1 is the plain collect and child 0 the video one. Collecting banks this case's
        // coins, which the sum after the loop depends on.
        click(s.receiveObj->child(1));
        // Cleared for the next case, since the subscription and its counter last for the whole
        // test.
        afterCount = 0;
        // Without a main menu here the screen stays; a run's display takes its place.
        engine::LogCapture quiet;
        controller->SwitchScreen("IngameUI");
        stepSeconds(0.5f);
    }
    EXPECT_EQ(GameOverScreenNew::GameOvers(), 3);
    // 200 + 100 + 1: the static count adds up over the three showings.
    EXPECT_EQ(GameOverScreenNew::CoinsBanked(), 301);
}

// The tick of the count: pitch 1 every 1/16 s while counting, then one tick at pitch 2.
TEST_F(GameOverScreenTest, TheCountTicksAtPitchOneAndClosesAtPitchTwo) {
    auto& s = showGameOver(200, 10);
    ASSERT_NE(s.scoreCounterSoundPlayer, nullptr);
    ScoreCounterSoundPlayerNew& tick = *s.scoreCounterSoundPlayer;
    // Past the 0.2 s lead-in by 0.05 s, so the count has begun and its first tick has sounded.
    stepSeconds(0.25f);
    EXPECT_TRUE(tick.LoopRunning());
    EXPECT_FLOAT_EQ(tick.LastTickPitch(), 1);
    const int early = tick.TicksPlayed();
    stepSeconds(1);
    // One second at 1/16 s a tick is 16 ticks; one more or less depends on where the frames fall.
    EXPECT_NEAR(tick.TicksPlayed() - early, 16, 1);
    secondsUntilCollect(s);
    stepSeconds(0.2f);
    EXPECT_FALSE(tick.LoopRunning());
    EXPECT_FLOAT_EQ(tick.LastTickPitch(), 2);
    // 2.5 s of counting gives 40 ticks, and the closing one makes 41.
    EXPECT_NEAR(tick.TicksPlayed(), 2.5 * 16 + 1, 2);
}

// Return skips the count; a popup closed over the screen afterwards counts again (as
// written) but the interstitial's event stays at one per game over.
TEST_F(GameOverScreenTest, SkippingShowsTheTotalsAndTheEventComesOncePerShowing) {
    StubPopups stubs({"TipPopup"});
    auto& s = showGameOver(120, 1000);
    stepSeconds(0.5f);
    ASSERT_TRUE(s.IsCounting());
    // While a count runs the main button is the skip, so Return ends it here; in the test without
    // coins the same key collects.
    press(engine::KeyCode::Return);
    EXPECT_FALSE(s.IsCounting());
    EXPECT_EQ(text(s.collectedCoinLabel), "120");
    EXPECT_EQ(text(s.scoreLabel), std::to_string(s.scoreTo));
    EXPECT_TRUE(shown(s.receiveObj));
    EXPECT_EQ(afterCount, 1);
    click(s.jumpCountBtn.get()); // no count runs: nothing
    EXPECT_EQ(afterCount, 1);

    // Closing a popup gives the screen its focus back, and that is what starts the count again.
    controller->PushPopup("TipPopup");
    stepSeconds(0.5f);
    controller->ClosePopup();
    stepSeconds(0.1f);
    EXPECT_TRUE(s.IsCounting()) << "the count starts over";
    secondsUntilCollect(s);
    EXPECT_EQ(afterCount, 1);
    EXPECT_EQ(text(s.collectedCoinLabel), "120");
}

TEST_F(GameOverScreenTest, WithoutCoinsThereIsNoCountNoEventAndCollectPaysNothing) {
    const int coins = PlayerInfoNew::Instance().amountOfCoins();
    auto& s = showGameOver(0, 500);
    EXPECT_TRUE(shown(s.receiveObj));
    EXPECT_FALSE(s.IsCounting());
    // Longer than the longest count with its waits, 2.8 s, so a late event would have shown up.
    stepSeconds(3);
    EXPECT_EQ(afterCount, 0);
    press(engine::KeyCode::Return); // the main button is the normal collect
    // Collecting nothing still marks the reward as paid.
    EXPECT_TRUE(s.RewardPaid());
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coins);
    EXPECT_EQ(GameOverScreenNew::CoinsBanked(), 0);
}

// Collect pays the run's coins once, however often it is pressed, and the profile's file
// holds them and the new best at once.
TEST_F(GameOverScreenTest, CollectPaysOnceAndTheProfileFileHasCoinsAndHighScore) {
    StubPopups stubs({"HighScorePopup"});
    PlayerInfoNew::Instance().amountOfCoins(30);
    // With an old best of 0 any score is a new one, so the stubbed high-score popup opens and
    // holds the count until it is closed.
    auto& s = showGameOver(120, 1000, 0);
    const int total = s.scoreTo;
    // The new best is stored when the screen shows, before anything is collected.
    EXPECT_EQ(PlayerInfoNew::Instance().highestScore(), total);
    EXPECT_EQ(TaskTally::Of(TaskTargetNew::BeatOwnHighscore), 1);
    controller->ClosePopup();
    stepSeconds(0.2f);
    secondsUntilCollect(s);
    engine::GameObject* collect = s.receiveObj->child(1);
    click(collect);
    click(collect);
    s.OnAdGetClick(); // after collecting, a video pays nothing either
    // The 30 coins from before plus the run's 120, in spite of three presses.
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), 150);
    EXPECT_EQ(TaskTally::Of(TaskTargetNew::GetExactlyAmountOfCoins), 120);
    EXPECT_EQ(GameOverScreenNew::CoinsBanked(), 120);
    EXPECT_FALSE(shown(s.receiveObj));

    // Drops the profile held in memory, so the values below have to come from what was saved.
    PlayerInfoNew::ResetInstance();
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), 150);
    EXPECT_EQ(PlayerInfoNew::Instance().highestScore(), total);
}

// A new best with a chest: the high score first, then the chest opening, then the count.
TEST_F(GameOverScreenTest, HighScoreThenChestsThenTheCount) {
    // Only the chest opening is stubbed; the high-score popup has to be the real one, as its own
    // closing rule is tested.
    StubPopups stubs({"Box_Open"});
    // A bit for each chest: 0b101 stands for the first and the third. The same mask has to arrive
    // in the grant.
    GameStatsNew::Instance().chestPickups(0b101);
    auto& s = showGameOver(50, 400, 10);
    EXPECT_EQ(controller->GetCurrentPopupName(), "HighScorePopup");
    EXPECT_FALSE(s.IsCounting());
    auto* best = dynamic_cast<UIHighScorePopup*>(controller->GetTopPopup());
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(text(best->score), std::to_string(s.scoreTo));

    // Neither a tap nor Return closes it during its first 3 s.
    stepSeconds(1);
    EXPECT_FALSE(best->CanClose());
    best->OnClickClose();
    press(engine::KeyCode::Return);
    press(engine::KeyCode::Escape);
    EXPECT_EQ(controller->GetCurrentPopupName(), "HighScorePopup");
    // With the 1 s before and the frames of the two presses, this passes the 3 s mark.
    stepSeconds(2.1f);
    EXPECT_TRUE(best->CanClose());
    press(engine::KeyCode::Escape);
    stepSeconds(0.5f);
    EXPECT_EQ(controller->GetCurrentPopupName(), "Box_Open");
    EXPECT_EQ(ShopManagerNew::Instance().curChestType, ChestTypeNew::GameNew);
    // Take() hands over the grant that the screen left for the chest opening; with the popup
    // stubbed, the test takes it instead.
    const auto grant = ChestGrantNew::Take();
    ASSERT_TRUE(grant) << "the run's chests are granted for the opening to pay";
    EXPECT_EQ(grant->kind, ChestTypeNew::GameNew);
    EXPECT_EQ(grant->chestMask, 0b101u);
    EXPECT_FALSE(s.IsCounting());
    controller->ClosePopup();
    stepSeconds(0.3f);
    EXPECT_TRUE(s.IsCounting());
}

// A chest popup whose template is missing is passed over: the count is not held up.
TEST_F(GameOverScreenTest, AMissingPopupDoesNotHoldTheCount) {
    // The second list names popups to be left without a template, so pushing the chest opening
    // fails.
    StubPopups shippedWithoutChests({}, {"Box_Open"});
    engine::LogCapture quiet;
    GameStatsNew::Instance().chestPickups(1);
    auto& s = showGameOver(10, 100);
    // True without a single step: IsCounting() already covers the 0.2 s before the numbers move.
    EXPECT_TRUE(s.IsCounting());
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

// The first showing turns "do not remind" on once; the switch then writes the profile.
TEST_F(GameOverScreenTest, TheDoubleCoinsConfirmationKeepsItsReminderSwitchInTheProfile) {
    auto& o = engine.createObject("GameOverDoubleConfirmPopup", root);
    auto& popup = o.addComponent<GameOverDoubleConfirmPopupNew>();
    auto& toggle = engine.createObject("Toggle", &o).addComponent<engine::UIToggle>();
    popup.toggle = engine::Ref<engine::UIToggle>(&toggle);
    popup.titleLbl =
        engine::Ref<engine::UILabel>(&engine.createObject("Title", &o).addComponent<engine::UILabel>());
    // Called once the toggle and the title are in place, so that the popup is wired to them before
    // its first Show().
    popup.Init();
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    ASSERT_TRUE(profile.firstGameOverNoRemind());
    popup.Show();
    EXPECT_FALSE(profile.firstGameOverNoRemind());
    EXPECT_TRUE(profile.gameOverDoubleConfirmNoRemind());
    EXPECT_TRUE(toggle.value());
    EXPECT_EQ(text(popup.titleLbl), Strings::Get(LanguageKey::UI_POPUP_CONFIRM_TITLE));
    // Changing the switch writes the profile straight away, without closing the popup. The second
    // Show() must then leave it off, because the first-time flag is already used up.
    toggle.setValue(false);
    EXPECT_FALSE(profile.gameOverDoubleConfirmNoRemind());
    popup.Show();
    EXPECT_FALSE(toggle.value()) << "a later showing keeps the player's choice";
}

// A channel whose videos are always ready and always watched to the end.
class WatchedVideoChannel : public Zenpa::BaseSdk {
public:
    void InitSdk(Callback success, Callback) override {
        if (success) {
            success();
        }
    }
    bool HasVideo() override { return true; }
    // Success is reported before the call returns, so a click on the video button has paid by the
    // next line of the test.
    void ShowVideo(const std::string&, Callback success, Callback) override {
        ++videos;
        if (success) {
            success();
        }
    }
    void RequestRemoteConfig(TextCallback complete) override {
        // Another version's record switches advertising on.
        complete(R"({"adsStateControl": {"version": "2.0.0", "state": false}})");
    }
    // Static because the registry's factory creates the channel and the test never holds the
    // instance; the fixture sets it back to 0.
    static inline int videos = 0;

protected:
    void OnCreate() override {}
};

class GameOverVideoTest : public GameOverScreenTest {
protected:
    static constexpr const char* kChannelClass = "Zenpa.TeskSdk";
    GameOverVideoTest() {
        WatchedVideoChannel::videos = 0;
        // The order counts: the class is registered under its name, the config selects the
        // channel, InitSDK() then creates it, and the remote record is fetched through the SDK
        // once that is up.
        Zenpa::SdkClassRegistry::Register(kChannelClass,
                                          [] { return std::make_unique<WatchedVideoChannel>(); });
        Zenpa::AppConfigAsset config;
        config.CHANNEL = Zenpa::AppChannel::Tesk;
        Zenpa::AppConfigAsset::SetForTests(config);
        CoroutineCNew::Instance().StartCoroutineC(SDKManager::Instance().InitSDK());
        engine.step(kDt);
        Remote::RemoteManager::Instance().FetchRemoteData(SDKManager::Instance());
    }
    // Runs before the base fixture's destructor. The SDK is reset while the channel's class is
    // still registered, and the config goes last.
    ~GameOverVideoTest() override {
        SDKManager::ResetForTests();
        Remote::RemoteManager::ResetInstance();
        Zenpa::SdkClassRegistry::Unregister(kChannelClass);
        Zenpa::AppConfigAsset::ResetForTests();
    }
};

// 120 coins and a watched video: 620 paid, and reported as exactly that amount.
TEST_F(GameOverVideoTest, AVideoCollectPaysTheRunsCoinsAndFiveHundredMore) {
    // Without a ready video the click below would prove nothing about the payment, so the setup is
    // checked first.
    ASSERT_TRUE(SDKManager::Instance().GetVideoFlag());
    const int coins = PlayerInfoNew::Instance().amountOfCoins();
    auto& s = showGameOver(120, 1000);
    secondsUntilCollect(s);
    click(s.receiveObj->child(0));
    EXPECT_EQ(WatchedVideoChannel::videos, 1);
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coins + 620);
    EXPECT_EQ(TaskTally::Of(TaskTargetNew::GetExactlyAmountOfCoins), 620);
    EXPECT_EQ(text(s.collectedCoinLabel), "620");
    // The video has used up the single payment, so neither another video nor the plain collect
    // adds to it.
    s.OnAdGetClick();
    click(s.receiveObj->child(1));
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coins + 620) << "paid once";
    EXPECT_EQ(GameOverScreenNew::CoinsBanked(), 620);
}

} // namespace
