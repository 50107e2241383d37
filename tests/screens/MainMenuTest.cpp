/*
 * Drives the main menu through repeated showings under a fake clock and checks what a return to it
 * does to popups, advertising counters, the coin label and the level news. A test first puts the
 * shared player profile, settings store or remote switches into a state, then calls showMenu(),
 * which switches to the menu and steps one frame. The results are read back from the profile, the
 * controller's popup queue and the menu's own lstPop. Order matters: a due sign-in popup would
 * fill the queue, so tests that need it empty collect the award or close the popups first.
 */
#include "engine/io/SettingsStore.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/OnlineButtonNew.h"
#include "screens/MenuFixture.h"
#include "support/StubPopups.h"

namespace {

class MainMenuTest : public MenuFixture {};

TEST_F(MainMenuTest, BeforeTheTutorialNoPopupsNoBookkeepingAndNoTopBarAtStepZero) {
    // A count of 3 dated five days back would be reset by the day bookkeeping, so finding 3
    // afterwards shows that it was skipped.
    profile().gameOverFullAdCount(3);
    profile().gameOverFullAdDate(kJune10Noon - 5 * kDay);
    MainScreenNew& menu = showMenu();
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    EXPECT_TRUE(menu.lstPop.empty());
    EXPECT_EQ(profile().gameOverFullAdCount(), 3) << "no day bookkeeping";
    EXPECT_FALSE(menu.topUI->gameObject().activeInHierarchy());
    EXPECT_TRUE(menu.goTween->activeInHierarchy()) << "the play button is there from the start";
    EXPECT_FALSE(menu.gameobjectsToTween[0]->activeInHierarchy());
    EXPECT_EQ(menu.finger->childCount(), 1u) << "the play button's highlight";
    showMenu();
    EXPECT_EQ(menu.finger->childCount(), 1u) << "one highlight however often the menu shows";

    // After the first run: the top bar, the rest of the menu, and from the next showing the popups.
    profile().tutorialStep(1);
    // This showing marks the tutorial completed but still queues no popup; the sign-in and the
    // counter reset come with the next one.
    showMenu();
    EXPECT_TRUE(menu.topUI->gameObject().activeInHierarchy());
    EXPECT_TRUE(menu.gameobjectsToTween[0]->activeInHierarchy());
    EXPECT_TRUE(profile().tutorialCompleted());
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    showMenu();
    EXPECT_EQ(controller->GetCurrentPopupName(), DailyLandingPopupNew::kName);
    EXPECT_EQ(profile().gameOverFullAdCount(), 0);
}

TEST_F(MainMenuTest, AUtcDayChangeResetsTheAdvertisingCountersOnce) {
    profile().tutorialStep(3);
    auto& store = engine::SettingsStore::instance();
    auto setCounts = [&] {
        profile().gameOverFullAdCount(4);
        profile().showWatchVideoPopupCount(2);
        store.setInt("ShowSubscribeCount", 5);
    };
    // Noon of 10 June less a day and twelve hours is 00:00 UTC on 9 June, exactly one UTC day
    // before the date expected after the reset.
    profile().gameOverFullAdDate(kJune10Noon - kDay - 12 * 3600 * kSecond);
    setCounts();
    showMenu();
    EXPECT_EQ(profile().gameOverFullAdCount(), 0);
    EXPECT_EQ(profile().showWatchVideoPopupCount(), 0);
    EXPECT_EQ(store.getInt("ShowSubscribeCount", -1), 0);
    EXPECT_EQ(profile().gameOverFullAdDate(), kJune10Noon - 12 * 3600 * kSecond) << "00:00 UTC today";

    // The counters are filled again because the first showing cleared them. Eleven hours on it is
    // 23:00 on 10 June and they must survive; two more hours make it 01:00 on 11 June and they are
    // cleared again.
    setCounts();
    engine::Clock::advanceFake(11 * 3600 * kSecond);
    showMenu();
    EXPECT_EQ(profile().gameOverFullAdCount(), 4) << "the same UTC day";
    EXPECT_EQ(store.getInt("ShowSubscribeCount", -1), 5);

    engine::Clock::advanceFake(2 * 3600 * kSecond);
    showMenu();
    EXPECT_EQ(profile().gameOverFullAdCount(), 0) << "past midnight UTC";
}

TEST_F(MainMenuTest, ReturnsFiveNineAndThirteenAskForAVideoOnlyWhenSwitchedOn) {
    profile().tutorialStep(3);
    MainScreenNew& menu = showMenu();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Both the static counts and the profile's return count start from zero in each pass,
        // otherwise the second pass would go on from 13 and ask on other returns.
        MainScreenNew::ResetCounts();
        profile().BackMainCount(0);
        Remote::RemoteManager::Instance().openBackMainVideoAd = on;
        std::vector<int> videoReturns;
        for (int ret = 1; ret <= 13; ++ret) {
            // Requests are compared before and after one showing, so a return is recorded only
            // when it raised the count itself.
            const int before = MainScreenNew::BackMainVideoRequests();
            showMenu();
            if (MainScreenNew::BackMainVideoRequests() > before) {
                videoReturns.push_back(ret);
            }
        }
        EXPECT_EQ(videoReturns, on ? std::vector<int>({5, 9, 13}) : std::vector<int>());
        EXPECT_EQ(profile().BackMainCount(), 13) << "counted either way";
        EXPECT_FALSE(menu.isFirstOpen);
        // Popups opened by these returns are closed so that the second pass starts without them.
        controller->CloseAllPopups();
    }
}

TEST_F(MainMenuTest, TheTopBarCountsCoinsUpInWholeStepsOverASecond) {
    profile().tutorialStep(3);
    profile().amountOfCoins(120);
    MainScreenNew& menu = showMenu();
    engine::UILabel& coins = *menu.topUI->coinAmountLabel;
    // Lets the first count up to 120 finish, so the next one starts from a settled label.
    stepSeconds(1.1f);
    ASSERT_EQ(coins.text(), "120");
    profile().amountOfCoins(620);
    std::vector<int> shown;
    for (int frame = 0; frame < 70; ++frame) {
        // The text is read before the frame is stepped: shown[0] is still the old 120 and
        // shown[30] is the value after 30 frames. Seventy frames outlast the one-second count.
        shown.push_back(std::stoi(coins.text()));
        engine.step(kDt);
    }
    EXPECT_EQ(shown.front(), 120);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Half a second in: 120 + ⌊0.5 × 500⌋, give or take the last float step.
    EXPECT_NEAR(shown[30], 370, 1);
    EXPECT_EQ(coins.text(), "620");
    EXPECT_EQ(MainScreenTopUINew::CountValue(120, 620, 0.5f), 370);
    // 0.999 of the 500 coins is 499.5, which floors to 499 and gives 619.
    EXPECT_EQ(MainScreenTopUINew::CountValue(120, 620, 0.999f), 619) << "floor, never ahead of the target";
    EXPECT_EQ(MainScreenTopUINew::CountValue(620, 120, 0.5f), 370) << "down as well";
    // The distance between these ends is 4294967295, more than an int holds, so the sum must be
    // done in a wider type.
    EXPECT_EQ(MainScreenTopUINew::CountValue(INT_MIN, INT_MAX, 1.0f), INT_MAX);
    EXPECT_EQ(MainScreenTopUINew::LeadingNumber("37/120"), 37);
    EXPECT_EQ(MainScreenTopUINew::LeadingNumber(""), 0);
}

TEST_F(MainMenuTest, ADuePopupWaitsTwoSecondsWhileCoinsFlyToTheTopBar) {
    profile().tutorialStep(3);
    flyCoins();
    showMenu();
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    // With the frame stepped by showMenu() this stops just short of two seconds; the next 0.2
    // seconds cross the mark.
    stepSeconds(1.9f);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    stepSeconds(0.2f);
    EXPECT_EQ(controller->GetCurrentPopupName(), DailyLandingPopupNew::kName);
}

TEST_F(MainMenuTest, TheChallengeResultComesFirstAndTheSignInWhenItCloses) {
    StubPopups stubs({"ChallengePopup"});
    profile().tutorialStep(3);
    auto* ladder = DataModel::ModelCtr::Instance().GetModel<DataModel::ChallengeActivityModel>(
        DataModel::ModelType::ChallengeActivityModel);
    ASSERT_NE(ladder, nullptr);
    ladder->BackFromGameOver(true);
    MainScreenNew& menu = showMenu();
    // The menu uses the flag up when it shows, so a later return does not bring the same result
    // again.
    EXPECT_FALSE(ladder->BackFromGameOver());
    EXPECT_EQ(controller->PopupQueue(), std::vector<std::string>{"ChallengePopup"});
    // The sign-in is held in the menu's own list, not in the controller's queue, until the
    // challenge popup closes.
    EXPECT_EQ(menu.lstPop, std::vector<UIScreenType>{UIScreenType::DailyRewardsPopup});
    controller->ClosePopup();
    stepSeconds(0.3f);
    EXPECT_EQ(controller->GetCurrentPopupName(), DailyLandingPopupNew::kName);
    EXPECT_TRUE(menu.lstPop.empty());
}

TEST_F(MainMenuTest, TheMenuOpensTheLevelPopupsAndCarriesTheOnlineButton) {
    profile().tutorialStep(3);
    // Collects today's award and leaves the clock alone, so no sign-in is due and the queue can be
    // checked for being empty.
    collectAndWait(0);
    MainScreenNew& menu = showMenu();
    ASSERT_TRUE(controller->IsPopupQueueEmpty());
    auto* online = menu.gameObject().findPath("Side/Online");
    ASSERT_NE(online, nullptr) << "the online-time rewards button";
    EXPECT_NE(online->getComponent<OnlineButtonNew>(), nullptr);

    // The level badge of the top bar.
    ASSERT_TRUE(menu.levelBtn);
    menu.levelBtn->clicked.raise();
    engine.step(kDt);
    EXPECT_EQ(controller->GetCurrentPopupName(), "PlayerLevelPopup");
    controller->CloseAllPopups();
    stepSeconds(0.5f);

    // A return with the level unchanged opens nothing; one after a level-up shows the news.
    showMenu();
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    // The menu opens the news for a level that differs from the one at its last showing, so
    // raising it by one between two returns is enough.
    profile().AmountOfLevel(profile().AmountOfLevel() + 1);
    showMenu();
    EXPECT_EQ(controller->GetCurrentPopupName(), MainScreenNew::kLevelUpPopup);
    controller->CloseAllPopups();
    stepSeconds(0.5f);
    showMenu();
    EXPECT_TRUE(controller->IsPopupQueueEmpty()) << "the news once";
}

} // namespace
