// The progression screens opened in the shipped scenes, after the loading sequence as the
// runner starts it: the tables, the ladder's registry and the scene's zones are the real ones.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "game/core/DevicePerformanceEvaluator.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/AchievementScreenNew.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/ChallengePopup.h"
#include "game/progression/OnlineRewardManagerNew.h"
#include "game/progression/OnlineRewardsPopupNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "game/ui_framework/UIScreenTool.h"
#include "support/ShippedMenu.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class ProgressionScreensInTheGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path is set before the engine loads anything, so the run starts from an empty
        // directory and not from files an earlier run left behind.
        engine::PersistentData::setPath(dir.path());
        // The clock counts in microseconds, hence seconds times a million.
        engine::Clock::setFake(1'700'000'000LL * 1'000'000LL);
        LoadSceneNew::ResetStartUpState();
        test_support::useRoomyDevice();
        UIScreenExtend::UIScreenTool::ResetInstance();
    }
    void TearDown() override {
        // The engine goes down first, while the temporary path and the fake clock are still in
        // place for whatever its objects do as they are destroyed.
        e.shutdown();
        UIScreenExtend::UIScreenTool::ResetInstance();
        LoadSceneNew::ResetStartUpState();
        engine::Clock::useSystem();
        engine::PersistentData::resetPath();
    }
    void start() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test checks
        // for the controller itself before using it.
        ASSERT_TRUE(test_support::loadShippedScenes(e, test_support::ShippedLoad::within(300).settle(10)));
    }
    // Gives null both when there is no controller and when the cached screen is not a T, so
    // callers assert on the result before using it.
    template <class T> T* shown(const char* name) {
        auto* ui = UIScreenControllerNew::Instance();
        return ui ? dynamic_cast<T*>(ui->GetScreenFromCache(name)) : nullptr;
    }
    TempDir dir;
    // Declared after the directory and so destroyed before it.
    engine::Engine e;
};

TEST_F(ProgressionScreensInTheGameTest, TheLadderTheZonesAndTheAchievementsOpenOnTheirShippedData) {
    start();
    ASSERT_NE(UIScreenControllerNew::Instance(), nullptr);
    UIScreenExtend::UIScreenTool::Instance().PushPopup(UIScreenType::ChallengePopup);
    // Thirty frames of a 60th give the popup half a second to open; closing gets the same below.
    e.stepFrames(30, 1.0f / 60);
    auto* ladder = shown<ChallengePopup>(ChallengePopup::kName);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->model, DataModel::ChallengeActivityModel::Current());
    EXPECT_EQ(ladder->lstChallengeLv.size(), 6u);
    EXPECT_TRUE(ladder->OnBackKey()) << "Escape closes it";
    e.stepFrames(30, 1.0f / 60);
    // The ladder must have left the queue before the next popup is pushed, so that the online
    // popup is not left waiting behind it.
    EXPECT_TRUE(UIScreenControllerNew::Instance()->IsPopupQueueEmpty());

    auto* zones = OnlineRewardManagerNew::Instance();
    ASSERT_NE(zones, nullptr) << "the menu scene holds the day's zones";
    UIScreenControllerNew::Instance()->PushPopup(OnlineRewardsPopupNew::kName);
    e.stepFrames(5, 1.0f / 60);
    auto* online = shown<OnlineRewardsPopupNew>(OnlineRewardsPopupNew::kName);
    ASSERT_NE(online, nullptr);
    // Has to be an ASSERT, since the next line indexes the fourth entry.
    ASSERT_EQ(online->rewardLines.size(), 4u);
    EXPECT_EQ(online->rewardLines[3]->Deadline(), zones->Zones()[3].deadline);
    EXPECT_TRUE(online->OnBackKey());
    e.stepFrames(30, 1.0f / 60);

    UIScreenControllerNew::Instance()->PushScreen(AchievementScreenNew::kName);
    e.stepFrames(30, 1.0f / 60);
    auto* achievements = shown<AchievementScreenNew>(AchievementScreenNew::kName);
    ASSERT_NE(achievements, nullptr);
    EXPECT_EQ(achievements->scrollView->orders.size(), 20u);
}

} // namespace
