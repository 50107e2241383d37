/*
 * Drives the in-game screen through engine frames and reads back what its labels show: the rival
 * to beat, the resume countdown, the chest indicator and the running score. The fixture fills the
 * rival list before it pushes the screen, so the rivals are in place when the screen opens. The
 * tests then act on the run's statistics, the rival list or the screen, step the engine where the
 * display needs frames, and compare texts. Statistics and rivals live in process-wide instances,
 * which is why they are reset around the tests.
 */
#include "engine/ui/UILabel.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/GamingFriendScore.h"
#include "game/screens/IngameChestPickedHelperNew.h"
#include "game/screens/IngameScreenNew.h"
#include "game/screens/TopRunnerManager.h"
#include "ui_framework/ScreenFixture.h"

#include <cmath>
#include <set>

namespace {

// The shipped "IngameUI" template under a screen controller, with a rival list.
class IngameScreenTest : public ScreenFixture {
protected:
    IngameScreenTest() {
        // Both instances outlive a test, so coins, chests or rivals left by an earlier one would
        // leak into the expected texts.
        GameStatsNew::ResetInstance();
        TopRunnerManager::ResetInstance();
        rivals = &engine.createObject("TopRunners").addComponent<TopRunnerManager>();
        rivals->lstTopRunner = {{1, 500, "Mia"}, {2, 900, "Leo"}};
        engine.step(kDt);
        controller->PushScreen("IngameUI");
        // The cast gives null when the screen is missing or of another type, so each test asserts
        // the pointer before using it.
        screen = dynamic_cast<IngameScreenNew*>(controller->GetScreenFromCache("IngameUI"));
    }
    ~IngameScreenTest() override { TopRunnerManager::ResetInstance(); }

    TopRunnerManager* rivals = nullptr;
    IngameScreenNew* screen = nullptr;
};

} // namespace

TEST_F(IngameScreenTest, RivalLabelPassesOneRivalPerScoreAndNeverOnATie) {
    ASSERT_NE(screen, nullptr);
    GamingFriendScore& rival = *screen->gamingFriendScore;
    struct Step {
        int total;
        std::string name;
        std::string shown;
    };
    // The label shows the rival's score minus the total, as in 900 - 501 = 399. At 500 Mia is
    // level but not passed, so 0 is shown; past the last rival it turns to the player's own total.
    const Step steps[] = {
        {500, "Mia", "0"}, {501, "Leo", "399"}, {2000, "You", "2000"}, {2500, "You", "2500"}};
    rival.InitFriendScore();
    for (const Step& s : steps) {
        rival.SetPlayerCurScore(s.total);
        EXPECT_EQ(rival.friendName->text(), s.name) << s.total;
        EXPECT_EQ(rival.score->text(), s.shown) << s.total;
    }
    // One call passes at most one rival.
    rival.InitFriendScore();
    // After the restart this jump passes Mia alone, so Leo stays with 900 - 2000 = -1100.
    rival.SetPlayerCurScore(2000);
    EXPECT_EQ(rival.friendName->text(), "Leo");
    EXPECT_EQ(rival.score->text(), "-1100");
    rivals->lstTopRunner.clear();
    rival.InitFriendScore();
    rival.SetPlayerCurScore(42);
    EXPECT_EQ(rival.friendName->text(), "You");
    EXPECT_EQ(rival.score->text(), "42");
}

// 3 seconds counted at 1.75 times real time, while the game stands still: 3, 2, 1,
// each digit growing from its resting size to one and a half times it.
TEST_F(IngameScreenTest, ResumeCountDownRunsInRealTimeWhilePaused) {
    ASSERT_NE(screen, nullptr);
    engine::Time::setTimeScale(0);
    screen->CountDown();
    const double started = engine::Time::realtimeSinceStartup();
    const double gameTime = engine::Time::time();
    std::vector<std::string> digits;
    float smallest = 1e9f, largest = 0;
    int frames = 0;
    // The frame cap ends the loop even if the countdown never does. A digit is recorded when it
    // changes, so one shown for many frames counts once.
    while (screen->_isCountingDown && frames++ < 600) {
        engine.step(kDt);
        const std::string d = screen->countdownLabel->text();
        if (!d.empty() && (digits.empty() || digits.back() != d)) {
            digits.push_back(d);
        }
        if (screen->_isCountingDown) {
            // Dividing by the resting scale makes the limits hold for whatever size the template
            // gives the label.
            const float s =
                screen->countdownLabel->transform().localScale().x / screen->_cachedCountdownLabelScale.x;
            smallest = std::min(smallest, s);
            largest = std::max(largest, s);
        }
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
    // 3.0 / 1.75 is about 1.71 real seconds, give or take two frames.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - started, 3.0 / 1.75, 2 * kDt);
    EXPECT_GE(smallest, 1.0f);
    EXPECT_LE(largest, 1.5f);
    EXPECT_GT(largest, 1.4f);
    EXPECT_FALSE(screen->countdownLabel->enabled());
    EXPECT_EQ(engine::Time::time(), gameTime);
}

TEST_F(IngameScreenTest, ChestIndicatorCountsUpAndRaisesItsEventOnceAfterItsDelay) {
    ASSERT_NE(screen, nullptr);
    IngameChestPickedHelperNew& chest = *screen->chestPickedHelper;
    int raised = 0;
    double raisedAt = -1;
    auto handle = IngameChestPickedHelperNew::OnPickedChest.subscribe([&] {
        ++raised;
        raisedAt = engine::Time::time();
    });
    const double shownAt = engine::Time::time();
    GameStatsNew::Instance().chestPickups(0b1);
    EXPECT_EQ(chest.numberLbl->text(), "x0");
    engine.stepFrames(120, kDt);
    EXPECT_EQ(chest.numberLbl->text(), "x1");
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(raisedAt - shownAt, chest.delay, 2 * kDt);
    // The event is static and the handler refers to this test's locals, so it has to be removed
    // before they go.
    IngameChestPickedHelperNew::OnPickedChest.unsubscribe(handle);
}

// The total is the distance score plus the coins at the profile's raw multiplier, twice;
// the labels follow only once the run's intro has ended.
TEST_F(IngameScreenTest, ScoreLabelShowsTheTotalOnceTheRunHasStarted) {
    ASSERT_NE(screen, nullptr);
    auto& stats = GameStatsNew::Instance();
    stats.coins(120);
    engine.step(kDt);
    EXPECT_EQ(screen->coinLabel->text(), "120");
    EXPECT_EQ(screen->score, -1);
    screen->OnGameStarted();
    engine.step(kDt);
    const int expected = stats.score() + GameStatsNew::CoinToScoreConversion(120);
    EXPECT_EQ(screen->score, expected);
    EXPECT_EQ(screen->scoreLabel->text(), std::to_string(expected));
}
