#include "engine/core/Clock.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/LevelExpManagerNew.h"
#include "game/progression/TaskHelperNew.h"
#include "game/progression/TaskListItem.h"
#include "game/progression/TaskListNew.h"
#include "game/progression/TaskPopupNew.h"
#include "game/progression/TasksDataNew.h"
#include "game/progression/TasksManagerNew.h"
#include "support/StubPopups.h"
#include "ui_framework/ScreenFixture.h"

#include <fstream>

namespace {

// The shipped mission tables and "Task_popup" under a screen controller whose top screen
// is a stand-in main menu, on a fixed clock.
class MissionScreensTest : public ScreenFixture {
protected:
    // The order matters. The tables are loaded before the manager is reset, so that it starts from
    // them, and the resource cache is cleared between writing FrontUI.json and switching to it, so
    // that no earlier lookup hides the new file.
    MissionScreensTest() {
        engine::Clock::setFake(1'800'000'000'000'000);
        TasksDataNew::LoadFiles();
        AchievementsNew::LoadFile();
        LevelExpManagerNew::LoadFile();
        TasksManagerNew::ResetInstance();
        PlayerInfoNew::Instance().InitCurrentTaskSet(0, TasksManagerNew::kTasksPerSet, true);
        std::ofstream(engine::Resources::root() / "prefabs" / "screens" / "FrontUI.json")
            << R"({"name": "FrontUI", "components": [{"type": "UIPanel"}, {"type": "UIBaseScreenNew"}]})";
        engine::Resources::clearCache();
        controller->SwitchScreen("FrontUI");
        engine.step(kDt);
    }
    // The tables, the manager and the clock are shared by the whole process; left as they are,
    // later tests would run on the shipped missions and a frozen time.
    ~MissionScreensTest() override {
        TasksManagerNew::ResetInstance();
        TasksDataNew::Reset();
        AchievementsNew::Reset();
        engine::Clock::useSystem();
    }

    // Steps two frames before looking at the top popup. The result is null when the top popup is
    // of another type, so callers assert on it before use.
    TaskPopupNew* openPopup() {
        controller->PushPopup("Task_popup");
        engine.stepFrames(2, kDt);
        return dynamic_cast<TaskPopupNew*>(controller->GetTopPopup());
    }
    // The index is not checked, so it must lie within the rows the list has built; the first test
    // asserts that there are three.
    TaskListItem& row(TaskPopupNew& popup, int i) {
        return *popup.taskList->lstTaskItem[static_cast<std::size_t>(i)];
    }
    // True only for an object that is set and active together with its parents. An unset reference
    // counts as not shown.
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    // Writes the aim into the profile without reporting an action, so the popup has to recognise a
    // complete mission from the stored progress alone.
    void completeMission(int slot) {
        const int aim = TasksManagerNew::Instance().GetTaskInfo(slot).task.aim;
        PlayerInfoNew::Instance().SetCurrentTaskProgress(slot, aim);
    }

    StubPopups stubs{"TipPopup"};
};

} // namespace

TEST_F(MissionScreensTest, OverTheMainMenuACompleteMissionIsClaimedForItsCoinsAndExperience) {
    completeMission(1);
    TaskPopupNew* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->taskList->lstTaskItem.size(), 3u);
    EXPECT_TRUE(popup->taskList->bInHome);
    EXPECT_EQ(popup->titleLabel->text(), "Missions");
    TaskListItem& open = row(*popup, 0);
    TaskListItem& done = row(*popup, 1);
    EXPECT_EQ(open.taskState, TaskState::Default);
    EXPECT_TRUE(shown(open.btn_ad)) << "an open mission can be skipped by video over the menu";
    EXPECT_FALSE(shown(open.btn_reward));
    ASSERT_EQ(done.taskState, TaskState::Complete);
    EXPECT_TRUE(shown(done.btn_reward));
    EXPECT_FALSE(shown(done.btn_ad));
    // Rows are laid one under the other, each its height and the gap apart.
    const float step = open.transform().localPosition().y - done.transform().localPosition().y;
    // The upper row has the larger y, so upper minus lower gives the positive step.
    EXPECT_FLOAT_EQ(step, popup->taskList->taskItemHeight + popup->taskList->taskItemSpace);

    auto& profile = PlayerInfoNew::Instance();
    const int coins = profile.amountOfCoins();
    const int rewardCoins = popup->taskList->rewardCoinNum;
    // With a reward of 0 the balance check below would pass without anything being paid.
    ASSERT_GT(rewardCoins, 0);
    // The coins and the paid flag change at once, within the click; the row turns to Received only
    // after the flight has ended.
    done.btn_reward->getComponent<engine::UIButton>()->onClick();
    EXPECT_TRUE(profile.GetIndexTaskRewardPayedOut(1));
    EXPECT_EQ(profile.amountOfCoins(), coins + rewardCoins);
    EXPECT_FALSE(shown(done.btn_reward)) << "claims wait for the reward's flight";
    // The shipped list flies the reward's particles from the row into the target.
    ASSERT_TRUE(popup->taskList->fly && popup->taskList->fly->fly);
    FlyNew& fly = *popup->taskList->fly;
    EXPECT_EQ(fly.fly->particleCount(), fly.count);
    // Right after the click the emitter still sits at the claimed row's FlyPos, the start of its
    // way.
    EXPECT_LT(glm::distance(fly.transform().position(), done.FlyPos->transform().position()), 0.01f);
    stepSeconds(1.0f);
    EXPECT_EQ(fly.fly->particleCount(), 0) << "the particles are cleared once they reach the target";
    EXPECT_TRUE(fly.end && fly.end->particleCount() > 0) << "the burst at the target";
    EXPECT_EQ(done.taskState, TaskState::Received);
    EXPECT_TRUE(shown(done.obj_complete));
    EXPECT_FALSE(shown(done.reward_moveNode));
}

// A channel that never answers the video leaves the row as it was and, after the time-out,
// tells the player, as a failed video does.
TEST_F(MissionScreensTest, AVideoSkipThatNeverAnswersFailsAfterItsTimeOut) {
    TaskPopupNew* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    TaskListItem& open = row(*popup, 0);
    // Kept to show that the failed skip leaves the balance alone.
    const int coins = PlayerInfoNew::Instance().amountOfCoins();
    popup->taskList->OnClickAd(open);
    // Runs one second past the time-out. The cast drops a part of a frame, which that extra second
    // more than covers.
    engine.stepFrames(static_cast<int>((popup->taskList->videoTimeout + 1) / kDt), kDt);
    EXPECT_EQ(controller->GetCurrentPopupName(), "TipPopup");
    EXPECT_EQ(open.taskState, TaskState::Default);
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coins);
}

// With every reward taken and the next set four hours away, the wait panel counts the
// time down in place of the rows; once the wait is over the next set is shown.
TEST_F(MissionScreensTest, AfterTheLastClaimTheWaitPanelCountsTheFourHours) {
    for (int slot = 0; slot < 3; ++slot) {
        completeMission(slot);
    }
    auto& profile = PlayerInfoNew::Instance();
    // With slots 0 and 1 already paid, the claim on slot 2 is the last one and brings up the wait
    // panel.
    profile.SetCurrentTaskReward(0, true);
    profile.SetCurrentTaskReward(1, true);
    // Starts the four hours from the frozen time before the popup opens.
    LevelExpManagerNew::Instance().SetNewTime();
    TaskPopupNew* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    const int set = TasksManagerNew::Instance().currentTaskSet();
    row(*popup, 2).btn_reward->getComponent<engine::UIButton>()->onClick();
    // Lets the reward's flight finish. The second of frames does not move the fake clock, so the
    // panel still shows the full 04:00:00.
    stepSeconds(1.0f);
    TaskListNew& list = *popup->taskList;
    ASSERT_TRUE(list.waitNextTaskTime);
    EXPECT_TRUE(list.waitNextTaskTime->gameObject().activeInHierarchy());
    EXPECT_FALSE(row(*popup, 0).gameObject().activeSelf());
    EXPECT_EQ(list.waitNextTaskTime->text(), "04:00:00");
    EXPECT_EQ(list.waitNextTaskDescription->text(), "Next missions in");
    // The fake clock counts microseconds: 3'600'000'000 is one hour, which takes 04:00:00 to
    // 03:00:00. One frame is enough to redraw the text.
    engine::Clock::advanceFake(3'600'000'000);
    engine.step(kDt);
    EXPECT_EQ(list.waitNextTaskTime->text(), "03:00:00");

    // Three more hours complete the four, and the extra 1'000'000 puts the clock one second past
    // the end.
    engine::Clock::advanceFake(3 * 3'600'000'000LL + 1'000'000);
    // The popup is closed and opened again, since opening it is what shows the new set here. The
    // pointer is fetched anew because the old popup may be gone after the 30 frames.
    controller->ClosePopup();
    engine.stepFrames(30, kDt);
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TasksManagerNew::Instance().currentTaskSet(), set + 1);
    EXPECT_TRUE(row(*popup, 0).gameObject().activeSelf());
    EXPECT_FALSE(popup->taskList->waitNextTaskTime->gameObject().activeInHierarchy());
}

// The menu's mission button shows its tip once for a new set, then only while a reward waits.
TEST_F(MissionScreensTest, TheMenuTipShowsOnceForANewSetThenOnlyWhileARewardWaits) {
    LevelExpManagerNew::Instance().ForceCoolingDownOver();
    const int set = TasksManagerNew::Instance().currentTaskSet();
    // Any earlier index makes the current set look new; with the fixture's set 0 the stored value
    // is -1.
    engine::SettingsStore::instance().setInt(TaskHelperNew::kTipTaskSetKey, set - 1);
    auto& button = engine.createObject("TaskButton", root);
    auto& tipObject = engine.createObject("Tip", &button);
    auto& tip = tipObject.addComponent<engine::UISprite>();
    tipObject.setActive(false);
    // The button is inactive while the helper is added, so the helper is not enabled before its
    // tip is assigned. Activating the button afterwards triggers the first check.
    button.setActive(false);
    auto& helper = button.addComponent<TaskHelperNew>();
    helper.tip = &tip;
    button.setActive(true);
    EXPECT_TRUE(tipObject.activeSelf()) << "a new set";
    EXPECT_EQ(engine::SettingsStore::instance().getInt(TaskHelperNew::kTipTaskSetKey), set);
    // The set is now the remembered one and no mission is complete, so neither reason for the tip
    // holds.
    helper.CheckTipShow();
    EXPECT_FALSE(tipObject.activeSelf());
    completeMission(2);
    helper.CheckTipShow();
    EXPECT_TRUE(tipObject.activeSelf()) << "a reward waits";
}
