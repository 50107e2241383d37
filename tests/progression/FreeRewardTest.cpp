/*
 * Checks how each kind of free reward becomes the data its popup shows, and how rewards wait
 * behind one another. A test sets a reward on the manager, reads the front entry through shown(),
 * and looks at the popup names held by the controller. The manager and the run statistics are
 * singletons, so the fixture resets both before and after each test.
 */
#include "game/progression/FreeRewardManagerNew.h"
#include "game/run/GameStatsNew.h"
#include "progression/SpendingFixture.h"

namespace {

using R = RewardTypeNew;

struct FreeRewardTest : SpendingFixture {
    void SetUp() override {
        SpendingFixture::SetUp();
        FreeRewardManagerNew::ResetInstance();
        GameStatsNew::Instance().Reset();
    }
    void TearDown() override {
        FreeRewardManagerNew::ResetInstance();
        GameStatsNew::Instance().Reset();
        SpendingFixture::TearDown();
    }
    FreeRewardManagerNew& rewards() { return FreeRewardManagerNew::Instance(); }
    // A missing entry is recorded as a failure and answered with an empty static one, so the test
    // goes on instead of dereferencing null. The result refers to the manager's own entry, so call
    // this again after a step that changes the queue.
    const FreeRewardPopupDataNew& shown() {
        const auto* data = rewards().GetRewardPopupData();
        EXPECT_NE(data, nullptr);
        static const FreeRewardPopupDataNew none;
        return data ? *data : none;
    }
};

TEST_F(FreeRewardTest, EachSourceDescribesItsReward) {
    struct Case {
        // The setters are overloads with different arguments, so each case wraps its call. The
        // lambdas ask for the manager when they run, which lets the loop replace the instance
        // first.
        std::function<void()> set;
        R type;
        int num;
        const char* text;
        bool pays;
    } cases[] = {
        {[&] { rewards().SetFreeRewardType(R::doublecoins, 0, nullptr); }, R::doublecoins, 340,
         "340 Coins Reward", true},
        {[&] { rewards().SetFreeRewardType(R::helmet, 3, nullptr); }, R::helmet, 3, "3 helmets Reward", true},
        {[&] { rewards().SetFreeRewardType(R::dailycoins, 9, nullptr); }, R::dailycoins, 0, "", true},
        {[&] {
             rewards().SetFreeRewardType({DailyLandingAwardNew::AwardType::Coins, 50, 0}, 1, 2, 3, nullptr);
         },
         R::dailycoins, 50, " 50 Coins Reward", true},
        {[&] {
             rewards().SetFreeRewardType({DailyLandingAwardNew::AwardType::Chest, 1, 0}, 0, 0, 0, nullptr);
         },
         R::notset, 0, "", true},
        {[&] {
             // A wheel reward is described like the others but is expected with payReward false.
             rewards().SetFreeRewardType(WheelRewardNew{0, WheelRewardNew::Type::Key, 2, "k"}, nullptr);
         },
         R::keys, 2, "2 Gems Reward", false},
        {[&] {
             // A type without a description still makes an entry: notset, number 0 and no text.
             rewards().SetFreeRewardType(WheelRewardNew{0, WheelRewardNew::Type::LeeSymbol, 5, "t"}, nullptr);
         },
         R::notset, 0, "", false},
        {[&] { rewards().SetFreeViewReward(R::viewcoins, nullptr, 999); }, R::viewcoins,
         FreeRewardManagerNew::Instance().freeViewCoinReward, "200 Coins Reward", true},
    };
    // The doublecoins case passes 0 and still expects 340: its amount comes from the run's coins,
    // which must be set before the loop.
    GameStatsNew::Instance().coins(340);
    for (const Case& c : cases) {
        // Without a fresh manager the first case's reward would stay in front, and shown() would
        // keep returning it.
        FreeRewardManagerNew::ResetInstance();
        c.set();
        const auto& data = shown();
        EXPECT_EQ(data.rewardType, c.type) << c.text;
        EXPECT_EQ(data.num, c.num) << c.text;
        EXPECT_EQ(data.popupDescription, c.text);
        EXPECT_EQ(data.payReward, c.pays) << c.text;
    }
    ASSERT_FALSE(popups().empty());
    EXPECT_EQ(popups().front(), FreeRewardManagerNew::kPopup);
}

TEST_F(FreeRewardTest, TheSignInAwardKeepsWhereItsIconsFly) {
    int called = 0;
    // The callback is only stored here. Had setting the reward run it too, the count below would
    // be 2.
    rewards().SetFreeRewardType({DailyLandingAwardNew::AwardType::Keys, 3, 0}, 1, 2, 3, [&] { ++called; });
    EXPECT_EQ(shown().popupDescription, " 3 Gems Reward");
    EXPECT_EQ(shown().targetPosition, (std::array<float, 3>{1, 2, 3}));
    shown().getCallback();
    EXPECT_EQ(called, 1);
}

// Two rewards in a row (a sign-in, then an achievement) must both reach the player: the
// second waits until the popup showing the first has closed.
TEST_F(FreeRewardTest, ASecondRewardWaitsBehindTheOpenPopup) {
    rewards().SetFreeRewardType(R::coins, 100, nullptr);
    rewards().SetFreeRewardType(R::keys, 2, nullptr);
    EXPECT_EQ(shown().popupDescription, "100 Coins Reward");
    // The count includes the reward being shown: 100 coins in front and 2 keys behind it.
    EXPECT_EQ(rewards().WaitingRewards(), 2u);
    EXPECT_EQ(std::count(popups().begin(), popups().end(), FreeRewardManagerNew::kPopup), 1);
    // The popups are closed first and the manager told afterwards, because that call queues the
    // popup again for the next reward. In the other order the closing would remove it.
    controller->CloseAllPopups();
    rewards().RewardPopupClosed();
    EXPECT_EQ(shown().popupDescription, "2 Gems Reward");
    EXPECT_TRUE(controller->IsPopupAlreadyQueued(FreeRewardManagerNew::kPopup));
    controller->CloseAllPopups();
    rewards().RewardPopupClosed();
    EXPECT_EQ(rewards().GetRewardPopupData(), nullptr);
}

// A popup that closed without saying so does not keep its reward in front of a new one.
TEST_F(FreeRewardTest, AClosedPopupsRewardIsSpentByTheNextReward) {
    rewards().SetFreeRewardType(R::coins, 100, nullptr);
    // RewardPopupClosed() is left out on purpose. The next reward has to notice that no popup is
    // queued and drop the 100 coins, leaving one waiting.
    controller->CloseAllPopups();
    rewards().SetFreeRewardType(R::keys, 2, nullptr);
    EXPECT_EQ(shown().popupDescription, "2 Gems Reward");
    EXPECT_EQ(rewards().WaitingRewards(), 1u);
}

} // namespace
