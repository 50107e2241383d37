/*
 * Follows the sign-in popup through days of a streak: each test collects on some days, opens the
 * popup and reads its seven items back as words. The streak and the wallet live in the player
 * profile, the waiting award in FreeRewardManagerNew and the amounts in the static
 * DailyLandingAwardsNew::awards, so the popup, the menu and the tests see the same state.
 * Collecting moves the streak on at once, while the keys or coins come only when the reward popup
 * is finished. A popup has to be closed before openPopup() can show it afresh.
 */
#include "game/screens/DayItem.h"
#include "screens/MenuFixture.h"

namespace {

class DailyRewardsTest : public MenuFixture {
protected:
    DailyRewardsTest() { profile().tutorialStep(3); }

    // The menu shown, which opens the sign-in popup when it is due; the popup shown again.
    DailyLandingPopupNew& openPopup() {
        showMenu();
        // Pushed only when showMenu() has not already brought it up, so one popup is never stacked
        // on another of the same name.
        if (controller->GetCurrentPopupName() != DailyLandingPopupNew::kName) {
            controller->PushPopup(DailyLandingPopupNew::kName);
        }
        stepSeconds(0.3f);
        DailyLandingPopupNew* popup = dailyPopup();
        // EXPECT, because an ASSERT leaves with a bare return and this function has to return a
        // reference.
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    // Needed before a second openPopup(), which pushes nothing while the popup is still the
    // current one.
    void closeAll() {
        controller->CloseAllPopups();
        stepSeconds(0.3f);
    }

    // "ticked", "today" or "plain", with the mask and selection checked against it.
    static std::string state(const DayItem& item) {
        const bool tick = item.tickIcon->activeSelf();
        EXPECT_EQ(tick, item.blackMask->activeSelf()) << item.dayIndex;
        // The selection box outranks the tick, so "ticked" also means that the box is off.
        if (item.selectBox->activeSelf()) {
            return "today";
        }
        return tick ? "ticked" : "plain";
    }
    static std::vector<std::string> states(const DailyLandingPopupNew& popup) {
        std::vector<std::string> out;
        for (const auto& item : popup.dayItems) {
            out.push_back(state(*item));
        }
        return out;
    }
};

TEST_F(DailyRewardsTest, DayThreeTicksTheFirstTwoAndMarksTheThirdToday) {
    // The argument is the number of days to wait after collecting: days 1 and 2 are collected
    // here, so the popup opens on day 3, item index 2.
    collectAndWait(1);
    collectAndWait(1);
    DailyLandingPopupNew& popup = openPopup();
    ASSERT_EQ(popup.dayItems.size(), 7u);
    EXPECT_EQ(popup.consecutiveDays, 3);
    EXPECT_FALSE(popup.isGetReward);
    EXPECT_EQ(states(popup),
              (std::vector<std::string>{"ticked", "ticked", "today", "plain", "plain", "plain", "plain"}));
    EXPECT_EQ(popup.dayItems[2]->dayLabel->text(), "Today");
    EXPECT_EQ(popup.dayItems[3]->dayLabel->text(), "Day 4");
    EXPECT_EQ(popup.dayItems[2]->rewardIcon->spriteName(), "signIn_key") << "day 3 pays keys";
    EXPECT_EQ(popup.dayItems[0]->bgSprite->spriteName(), "signIn_blueBg");
    EXPECT_EQ(popup.dayItems[6]->bgSprite->spriteName(), "signIn_bigBg");
    EXPECT_TRUE(popup.getGo->activeSelf());
    EXPECT_FALSE(popup.viewGo->activeSelf()) << "no video on this channel";
    EXPECT_EQ(popup.getGo->transform().localPosition(), glm::vec3(0, -328, 0));

    // Collecting: Return presses the collect button.
    const int keys = profile().amountOfKeys();
    // The order matters below: the press queues the award and advances the streak, and only
    // finishRewardPopup() changes the wallet. Hence the key count is read before the press and
    // compared last.
    ASSERT_TRUE(popup.OnMainKey());
    const FreeRewardPopupDataNew* reward = FreeRewardManagerNew::Instance().GetRewardPopupData();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardType, RewardTypeNew::dailykeys);
    EXPECT_EQ(reward->num, DailyLandingAwardsNew::awards[2].Amount);
    EXPECT_EQ(streakDay(), 4) << "the profile reports the next day";
    finishRewardPopup();
    EXPECT_EQ(profile().amountOfKeys(), keys + DailyLandingAwardsNew::awards[2].Amount)
        << "the award's popup pays the keys";
    closeAll();

    DailyLandingPopupNew& again = openPopup();
    EXPECT_TRUE(again.isGetReward);
    // Once today is collected, consecutiveDays already names tomorrow: 4 means that items 0 to 2
    // are ticked and that today is item 2, which no longer carries the selection box.
    EXPECT_EQ(again.consecutiveDays, 4);
    EXPECT_EQ(states(again),
              (std::vector<std::string>{"ticked", "ticked", "ticked", "plain", "plain", "plain", "plain"}));
    EXPECT_EQ(again.dayItems[2]->dayLabel->text(), "Today") << "still today, ticked and masked";
    EXPECT_FALSE(again.getGo->activeSelf());
    EXPECT_FALSE(again.viewGo->activeSelf());
}

TEST_F(DailyRewardsTest, TheVideoPaysTwiceTheAward) {
    DailyLandingPopupNew& popup = openPopup();
    // The argument multiplies the award of the current day, here day 1 at index 0.
    popup.GetReward(2);
    const FreeRewardPopupDataNew* reward = FreeRewardManagerNew::Instance().GetRewardPopupData();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardType, RewardTypeNew::dailycoins);
    EXPECT_EQ(reward->num, 2 * DailyLandingAwardsNew::awards[0].Amount);
    EXPECT_EQ(DailyLandingAwardsNew::awards[0].Amount, awards[0].Amount) << "the table keeps its amounts";
}

TEST_F(DailyRewardsTest, AMissedDayRestartsTheStreakAndTheNewYearContinuesIt) {
    collectAndWait(1);
    // Collected on the second day, then two days go by: the one between passes without a collect,
    // so the streak falls back to 1.
    collectAndWait(2);
    EXPECT_EQ(streakDay(), 1) << "a day missed";

    // 30 December 2026, noon: two days in a row across the year's end.
    engine::Clock::setFake(1'798'632'000LL * kSecond);
    // The streak stands at 1, so 30 December is day 1, 31 December day 2 and 1 January reports 3.
    // A comparison of bare days of the year would see 365 followed by 1 and restart.
    collectAndWait(1);
    collectAndWait(1);
    EXPECT_EQ(streakDay(), 3) << "1 January follows 31 December";
}

TEST_F(DailyRewardsTest, AStreakDayBeyondTheTableShowsTheLastDay) {
    collectAndWait(1);
    collectAndWait(1);
    // Shortened before the popup opens: the profile's streak is at 3, the table ends at 2, and the
    // popup falls back to day 2, index 1.
    DailyLandingAwardsNew::awards.resize(2);
    DailyLandingPopupNew& popup = openPopup();
    EXPECT_EQ(popup.consecutiveDays, 2);
    EXPECT_EQ(state(*popup.dayItems[1]), "today");
    EXPECT_EQ(popup.dayItems[1]->countLabel->text(), std::to_string(awards[1].Amount));
    EXPECT_FALSE(popup.dayItems[2]->award.has_value()) << "an item beyond the table is left as it is";
}

TEST_F(DailyRewardsTest, AfterTheLastDayTheCycleStartsOverWithNoItemMarkedThatDay) {
    for (int day = 0; day < 6; ++day) {
        collectAndWait(1);
    }
    DailyLandingPopupNew& popup = openPopup();
    ASSERT_EQ(popup.consecutiveDays, 7);
    ASSERT_TRUE(popup.OnMainKey());
    closeAll();
    DailyLandingPopupNew& again = openPopup();
    // The next day is day 1 again, and only days before the next one are ticked, so nothing is
    // left to tick or to box.
    EXPECT_EQ(again.consecutiveDays, 1);
    EXPECT_EQ(states(again), std::vector<std::string>(7, "plain"));
}

TEST_F(DailyRewardsTest, WithoutTheMainMenuNothingIsPaid) {
    engine::LogCapture log;
    // Pushed directly, without showMenu(), so there is no menu screen for GetReward() to find.
    controller->PushPopup(DailyLandingPopupNew::kName);
    engine.step(kDt);
    ASSERT_NE(dailyPopup(), nullptr);
    dailyPopup()->GetReward(1);
    EXPECT_TRUE(log.contains("screen is null"));
    EXPECT_EQ(FreeRewardManagerNew::Instance().GetRewardPopupData(), nullptr);
    // Starts as true so that the false below can only have been written by the call.
    bool signedIn = true;
    profile().GetDailyLandingDaysInRow(signedIn);
    EXPECT_FALSE(signedIn);
}

} // namespace
