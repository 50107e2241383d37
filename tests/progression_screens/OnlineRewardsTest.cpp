/*
 * Checks that time spent online opens reward zones and that a collected zone does not pay again.
 * The fixture lays four zones and starts the online mark; a test then advances the fake clock and
 * steps the engine so that the manager, button and popup catch up. Collecting goes through a popup
 * line into the player's profile, whose paid flags drive the manager's count and the notification
 * check. One test reads the shipped scene's zones instead, and another draws the popup at two
 * sizes.
 */
#include "game/core/PlayerInfoNew.h"
#include "game/progression/NotificationControllerNew.h"
#include "game/progression/OnlineButtonNew.h"
#include "game/progression/OnlineRewardManagerNew.h"
#include "game/progression/OnlineRewardsPopupNew.h"
#include "progression_screens/ProgressScreenFixture.h"

namespace {

// The base constructor runs first, so the clock is already fake when this one starts the online
// mark.
class OnlineRewardsTest : public ProgressScreenFixture {
protected:
    OnlineRewardsTest() {
        // The zones of the shipped scene, as a test lays them by hand.
        auto& manager = engine.createObject("OnlineRewards").addComponent<OnlineRewardManagerNew>();
        using T = OnlineRewardTypeNew;
        // Each zone lists its rewards with amount and type, then its deadline in seconds since the
        // online mark, not since the zone before: zone 1 pays 300 coins and one key at 600.
        manager.zones = {{{{"jinbi", 200, T::Coins}}, 300},
                         {{{"jinbi", 300, T::Coins}, {"diamond", 1, T::Keys}}, 600},
                         {{{"jinbi", 500, T::Coins}, {"head_boost", 1, T::HeadSprint}}, 1200},
                         {{{"diamond", 2, T::Keys}, {"score_boost", 1, T::ScoreBooster}}, 1800}};
        PlayerInfoNew::Instance(); // the online mark starts now
    }
    OnlineRewardsPopupNew& open() {
        controller->PushPopup(OnlineRewardsPopupNew::kName);
        auto* popup = dynamic_cast<OnlineRewardsPopupNew*>(
            controller->GetScreenFromCache(OnlineRewardsPopupNew::kName));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    OnlineRewardLineNew& line(OnlineRewardsPopupNew& popup, int i) { return *popup.rewardLines[i]; }
};

TEST_F(OnlineRewardsTest, TheClockReadsMinutesUpToAnHourThenHours) {
    struct Case {
        int seconds;
        // Exactly one hour still reads as minutes; hours appear from 3601 seconds on.
        const char* text;
    } cases[] = {{0, "00:00"}, {599, "09:59"}, {3600, "60:00"}, {3601, "01:00:01"}, {3661, "01:01:01"}};
    for (const Case& c : cases) {
        EXPECT_EQ(OnlineRewardsPopupNew::FormatOnlineTime(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(OnlineRewardsTest, At599SecondsZoneZeroWaitsAndZoneOnesBarIsAlmostFull) {
    advanceClock(599);
    auto& popup = open();
    stepSeconds(0.1f);
    EXPECT_EQ(popup.timeLabel->text(), "09:59");
    EXPECT_EQ(popup.titleLabel->text(), "Online Rewards");
    EXPECT_TRUE(line(popup, 0).collectBtn->gameObject().activeSelf());
    EXPECT_TRUE(line(popup, 0).openingSign->activeSelf());
    EXPECT_FLOAT_EQ(line(popup, 0).slider->value(), 1.0f);
    // A bar runs from the deadline before to the zone's own: 299 of zone 1's 300 seconds, about
    // 0.997, while zone 2 starts at 600 and still reads 0.
    EXPECT_FLOAT_EQ(line(popup, 1).slider->value(), (599.0f - 300) / 300);
    EXPECT_FALSE(line(popup, 1).collectBtn->gameObject().activeSelf());
    EXPECT_TRUE(line(popup, 1).lockedBtn->activeSelf());
    EXPECT_FLOAT_EQ(line(popup, 2).slider->value(), 0.0f);
    EXPECT_EQ(line(popup, 1).timeLabel->text(), "A reward every 10 minutes");

    // The line of the next zone opens as its deadline passes, the popup still up.
    advanceClock(2);
    stepSeconds(0.1f);
    EXPECT_TRUE(line(popup, 1).collectBtn->gameObject().activeSelf());
    EXPECT_EQ(popup.timeLabel->text(), "10:01");
}

TEST_F(OnlineRewardsTest, ACollectPaysTheZoneOnceAndTheButtonGoesWhenAllAreCollected) {
    auto* made = engine.instantiate("prefabs/DynamicLoad/OnlineButton", root);
    ASSERT_NE(made, nullptr);
    auto& button = *made->getComponent<OnlineButtonNew>();
    auto& manager = *OnlineRewardManagerNew::Instance();
    stepSeconds(0.1f);
    EXPECT_FALSE(button.tip->activeSelf());
    advanceClock(700);
    stepSeconds(0.1f);
    // Deadlines 300 and 600 have passed with nothing collected. Despite its name, the count is of
    // reached, unpaid zones: it falls to 1 once zone 1 is collected.
    EXPECT_EQ(manager.PayedOut(), 2) << "a zone a frame";
    EXPECT_TRUE(button.tip->activeSelf());

    auto& profile = PlayerInfoNew::Instance();
    const int coins = profile.amountOfCoins(), keys = profile.amountOfKeys();
    auto& popup = open();
    line(popup, 1).collectBtn->onClick();
    // The second collect, made past the button, must add nothing: coins rise by 300 in all, not
    // 600.
    line(popup, 1).OnGetClick();
    EXPECT_EQ(profile.amountOfCoins(), coins + 300);
    EXPECT_EQ(profile.amountOfKeys(), keys + 1);
    EXPECT_TRUE(profile.GetOnlineZonePayedOut(1));
    EXPECT_EQ(manager.PayedOut(), 1);
    EXPECT_TRUE(line(popup, 1).mask->activeSelf());
    EXPECT_TRUE(line(popup, 1).gotSign->activeSelf());
    line(popup, 2).OnGetClick();
    EXPECT_EQ(profile.amountOfCoins(), coins + 300) << "a zone not reached pays nothing";

    // 700 + 1200 = 1900 seconds, past the last deadline of 1800.
    advanceClock(1200);
    stepSeconds(0.1f);
    const int boosts = profile.GetUpgradeAmount(PropTypeNew::scorebooster);
    const int heads = profile.GetUpgradeAmount(PropTypeNew::headstart2000);
    for (int i : {0, 2, 3}) {
        line(popup, i).collectBtn->onClick();
    }
    EXPECT_EQ(profile.GetUpgradeAmount(PropTypeNew::headstart2000), heads + 1);
    EXPECT_EQ(profile.GetUpgradeAmount(PropTypeNew::scorebooster), boosts + 1);
    // 200 + 300 + 500 coins and 1 + 2 keys, counting what zone 1 paid earlier.
    EXPECT_EQ(profile.amountOfCoins(), coins + 1000);
    EXPECT_EQ(profile.amountOfKeys(), keys + 3);
    stepSeconds(0.1f);
    EXPECT_FALSE(made->activeSelf()) << "nothing more to collect today";
    // The save has to come before the reset, as the new instance can learn the flags only from the
    // file.
    profile.SaveIfDirty();
    PlayerInfoNew::ResetInstance();
    EXPECT_TRUE(PlayerInfoNew::Instance().AllOnlineZonePayedOut()) << "the flags reached the file";
}

// A zone counts as waiting while it is reached and unpaid, whatever zones before it hold.
TEST_F(OnlineRewardsTest, OnlineTellsWhetherAReachedZoneIsUnpaid) {
    auto& profile = PlayerInfoNew::Instance();
    EXPECT_FALSE(NotificationControllerNew::Online()) << "no deadline reached";
    advanceClock(700);
    EXPECT_TRUE(NotificationControllerNew::Online());
    profile.SetOnlineZonePayedOut(0, true);
    EXPECT_TRUE(NotificationControllerNew::Online()) << "zone 1 still waits";
    profile.SetOnlineZonePayedOut(1, true);
    EXPECT_FALSE(NotificationControllerNew::Online()) << "zone 2 is not reached";
    // Zone 1 stays paid here, so a paid later zone must not hide an unpaid earlier one.
    profile.SetOnlineZonePayedOut(0, false);
    EXPECT_TRUE(NotificationControllerNew::Online());
    engine.destroy(OnlineRewardManagerNew::Instance()->gameObject());
    stepSeconds(0.05f);
    EXPECT_FALSE(NotificationControllerNew::Online()) << "no zones, nothing waits";
}

TEST_F(OnlineRewardsTest, TheShippedSceneHoldsFourZonesInDeadlineOrder) {
    // The fixture's own manager has to go first, or Instance() could still give the hand-laid
    // zones.
    engine.destroy(OnlineRewardManagerNew::Instance()->gameObject());
    stepSeconds(0.05f);
    ASSERT_NE(engine.loadScene("Merge"), nullptr);
    auto* manager = OnlineRewardManagerNew::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->ZoneCount(), OnlineRewardManagerNew::NUMBER_OF_ONLINEZONE);
    for (int i = 1; i < manager->ZoneCount(); ++i) {
        EXPECT_LT(manager->Zones()[i - 1].deadline, manager->Zones()[i].deadline);
    }
    EXPECT_EQ(manager->Zones()[0].deadline, 300);
}

class OnlineRewardsLookTest : public OnlineRewardsTest,
                              public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(OnlineRewardsLookTest, Draws) {
    if (!drawAt(GetParam().first, GetParam().second)) {
        GTEST_SKIP() << "no off-screen GL context";
    }
    // Zones 0 and 1 are reached, zone 2 is 400 of its 600 seconds along and zone 3 has not begun,
    // so with zone 0 collected the picture shows four different line states.
    advanceClock(1000);
    auto& popup = open();
    stepSeconds(0.5f);
    line(popup, 0).OnGetClick();
    stepSeconds(0.3f);
    ASSERT_NE(shot("OnlineRewardsPopup"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnlineRewardsLookTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}));

} // namespace
