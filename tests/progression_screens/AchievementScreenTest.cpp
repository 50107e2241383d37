/*
 * Opens the achievement screen on the loaded tables and checks its order, the look of its cells
 * and the claiming of rewards. Tests set progress and claim flags on the player's profile, open
 * the screen through the controller and then read the cells of its scroll view. Achievements share
 * one run of slots with the current missions and come after them, so an achievement's number has
 * to be shifted wherever the task manager is asked. Progress is normally set before opening,
 * because the rows are sorted and filled from it.
 */
#include "engine/core/Log.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/AchievementScreenNew.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/TasksDataNew.h"
#include "progression_screens/ProgressScreenFixture.h"

namespace {

class AchievementScreenTest : public ProgressScreenFixture {
protected:
    // The tables are loaded before the manager is reset, so that the manager is built from them on
    // its next use.
    AchievementScreenTest() {
        TasksDataNew::LoadFiles();
        AchievementsNew::LoadFile();
        TasksManagerNew::ResetInstance();
    }
    ~AchievementScreenTest() override {
        AchievementsNew::Reset();
        TasksDataNew::Reset();
    }
    // The step lets the screen run its first frames before it is looked up. A second call hands
    // back the same cached screen, so references from an earlier call stay usable.
    AchievementScreenNew& open() {
        controller->PushScreen(AchievementScreenNew::kName);
        stepSeconds(0.1f);
        auto* screen =
            dynamic_cast<AchievementScreenNew*>(controller->GetScreenFromCache(AchievementScreenNew::kName));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // The first slots belong to the missions of the current set, so with three per set achievement
    // 2 is slot 5. Progress is set to exactly the aim, which is enough to complete it.
    static void complete(int achievement) {
        const int slot = achievement + TasksManagerNew::kTasksPerSet;
        PlayerInfoNew::Instance().SetCurrentTaskProgress(
            slot, TasksManagerNew::Instance().GetTaskInfo(slot).task.aim);
    }
    // Searches by the achievement a cell currently shows, since sorting means that its row says
    // nothing about its number. On a miss the failure is recorded and the first cell returned,
    // because a reference must refer to something.
    static AchievementCellNew& cellShowing(AchievementScreenNew& screen, int achievement) {
        for (auto& cell : screen.scrollView->monos) {
            if (cell && cell->index == achievement) {
                return *cell;
            }
        }
        ADD_FAILURE() << "no cell shows achievement " << achievement;
        return *screen.scrollView->monos.front();
    }
};

TEST_F(AchievementScreenTest, ClaimableComeFirstThenOpenThenClaimed) {
    complete(0);
    // Sets the claimed flag directly, without any payout, so achievement 0 belongs at the very end
    // while 2 is still to be claimed.
    PlayerInfoNew::Instance().SetCurrentAchivementReward(0, true);
    complete(2);
    auto& screen = open();
    const auto& orders = screen.scrollView->orders;
    ASSERT_EQ(orders.size(), 20u);
    EXPECT_EQ(orders.front(), 2);
    EXPECT_EQ(orders[1], 1);
    EXPECT_EQ(orders.back(), 0);
    EXPECT_EQ(screen.titleLbl->text(), "Achievements");
    EXPECT_EQ(screen.scrollView->monos[0]->gameObject().name(), "000");
    EXPECT_EQ(screen.scrollView->monos[0]->index, 2) << "the first row shows the claimable one";

    auto& claimable = cellShowing(screen, 2);
    EXPECT_TRUE(claimable.getRewardBtn->activeSelf());
    EXPECT_EQ(claimable.rewardFillSpr->spriteName(), "AX_yellowBtn");
    EXPECT_TRUE(claimable.ts->enabled()) << "the claim button pulses";
    EXPECT_EQ(claimable.progressLabel->text(), "Completed");
    auto& open = cellShowing(screen, 1);
    EXPECT_EQ(open.rewardFillSpr->spriteName(), "AX_grayBtn");
    // Slot 4 is achievement 1, past the three missions.
    EXPECT_EQ(open.progressLabel->text(),
              "0/" + std::to_string(TasksManagerNew::Instance().GetTaskInfo(4).task.aim));
    auto& taken = cellShowing(screen, 0);
    EXPECT_FALSE(taken.getRewardBtn->activeSelf());
    EXPECT_TRUE(taken.hasGetReward->activeSelf());
    EXPECT_TRUE(taken.checkMark->gameObject().activeSelf());
    EXPECT_EQ(taken.rewardLbl->text(), "");
}

TEST_F(AchievementScreenTest, AClaimHandsTheRewardOverOnceAndMarksItTaken) {
    complete(2);
    auto& screen = open();
    auto& cell = cellShowing(screen, 2);
    // Slot 5 is achievement 2, whose reward must be the one handed over below.
    const AchievementInfoNew& reward = *TasksManagerNew::Instance().GetAchievementInfo(5);
    {
        engine::LogCapture quiet; // the reward popup belongs to another screen set
        // The claim is tapped twice, once through the button and once on the cell itself. The
        // second must find the reward taken and do nothing.
        cell.getRewardBtn->getComponent<engine::UIButton>()->onClick();
        cell.OnClick();
    }
    EXPECT_TRUE(PlayerInfoNew::Instance().GetCurrentAchievementAward(2));
    ASSERT_NE(FreeRewardManagerNew::Instance().GetRewardPopupData(), nullptr);
    EXPECT_EQ(FreeRewardManagerNew::Instance().GetRewardPopupData()->num, reward.rewardAmount);
    EXPECT_LE(FreeRewardManagerNew::Instance().WaitingRewards(), 1u) << "a second tap hands nothing over";
    EXPECT_TRUE(cell.hasGetReward->activeSelf());
}

TEST_F(AchievementScreenTest, KeysShowTheKeySpriteEveryOtherRewardTheCoin) {
    auto& screen = open();
    for (int i = 0; i < 20; ++i) {
        // The manager counts slots, so the three missions are skipped by adding 3.
        const auto* reward = TasksManagerNew::Instance().GetAchievementInfo(i + 3);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(cellShowing(screen, i).rewardIconSpr->spriteName(),
                  reward->rewardType == RewardTypeNew::keys ? "diamond" : "jinbi")
            << i;
    }
}

TEST_F(AchievementScreenTest, ProgressMadeSinceTheLastShowingIsShown) {
    auto& screen = open();
    // Leaving and coming back reuses the cached screen. Its cells must be filled again on showing,
    // or the progress made in between would stay invisible.
    controller->BackToPrevious();
    stepSeconds(0.5f);
    complete(1);
    open();
    EXPECT_EQ(cellShowing(screen, 1).progressLabel->text(), "Completed");
}

// The parameter is the window's width and height.
class AchievementLookTest : public AchievementScreenTest,
                            public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(AchievementLookTest, Draws) {
    // Drawing needs an off-screen GL context; where there is none the test is skipped rather than
    // failed.
    if (!drawAt(GetParam().first, GetParam().second)) {
        GTEST_SKIP() << "no off-screen GL context";
    }
    // Prepares one achievement of each look for the picture: 0 claimed, 3 ready to claim and 1,
    // through slot 4, with some progress.
    complete(0);
    PlayerInfoNew::Instance().SetCurrentAchivementReward(0, true);
    complete(3);
    PlayerInfoNew::Instance().SetCurrentTaskProgress(4, 300);
    open();
    stepSeconds(0.5f);
    ASSERT_NE(shot("AchievementsUI"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AchievementLookTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}));

} // namespace
