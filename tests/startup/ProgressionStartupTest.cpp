/*
 * Starts the game from an empty scratch folder under a fake clock and checks that the loaded
 * tables, the saved profile and the hooks between them agree. The fixture sets the data path and
 * the clock, and a test that needs the full game passes its own engine to start(), which steps the
 * loading through. Progress sits in process-wide instances such as PlayerInfoNew and
 * TasksManagerNew that outlast an engine, so a restart here takes both ResetStartUpState() and a
 * second engine.
 */
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "game/core/DevicePerformanceEvaluator.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileLinks.h"
#include "game/progression/AchievementsNew.h"
#include "game/progression/InAppManagerNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/TasksDataNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/TrackControllerNew.h"
#include "support/ShippedMenu.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The shipped loading sequence, as the runner starts it, from a first install.
class ProgressionStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PersistentData::setPath(dir.path());
        engine::Clock::setFake(1'700'000'000LL * 1'000'000LL);
        LoadSceneNew::ResetStartUpState();
        test_support::useRoomyDevice();
    }
    // Start-up state is reset while the scratch folder and the fake clock still hold, so that
    // nothing it touches falls on the real ones.
    void TearDown() override {
        LoadSceneNew::ResetStartUpState();
        engine::Clock::useSystem();
        engine::PersistentData::resetPath();
    }
    // 300 frames at 1/60 s give the loading five simulated seconds. ASSERT_TRUE returns from the
    // function it stands in, so this helper has to be void.
    void start(engine::Engine& e) {
        ASSERT_TRUE(test_support::loadShippedScenes(e, test_support::ShippedLoad::within(300)));
    }
    TempDir dir;
};

TEST_F(ProgressionStartupTest, TheShippedTablesDriveTheMissionsAndProgressSurvivesARestart) {
    {
        engine::Engine e;
        start(e);
        auto& tasks = TasksManagerNew::Instance();
        EXPECT_EQ(tasks.TaskSetStoryCount(), 10);
        EXPECT_EQ(tasks.SlotCount(), 3 + AchievementsNew::NUMBER_OF_ACHIEVEMENTS);
        EXPECT_EQ(PlayerInfoNew::Instance().currentTaskSet(), 0);
        TaskInfoNew first = tasks.GetTaskInfo(0);
        ASSERT_EQ(first.template_.taskTarget, TaskTargetNew::EarnCoin) << "the first storyline mission";
        // A coin picked up in a run reports through the run counters.
        GameStatsNew::Instance().coins(GameStatsNew::Instance().coins() + 1);
        EXPECT_GE(tasks.GetTaskInfo(0).progress, 1);
        PlayerInfoNew::Instance().Save();
        e.shutdown();
    }
    // Taken from the profile still in memory, before the reset on the next line, as the value the
    // second start has to bring back.
    const int kept = PlayerInfoNew::Instance().GetCurrentTaskProgress(0);
    LoadSceneNew::ResetStartUpState();
    engine::Engine again;
    start(again);
    EXPECT_EQ(TasksManagerNew::Instance().GetTaskInfo(0).progress, kept);
    EXPECT_GE(kept, 1);
    again.shutdown();
}

TEST_F(ProgressionStartupTest, TheTrackControllerTellsTheProfileWhichCityASetUnlocks) {
    engine::Engine e;
    auto& track = e.createObject("Track").addComponent<TrackControllerNew>();
    e.step(1.0f / 60);
    ASSERT_TRUE(ProfileLinks::currentTaskSetChange);
    EXPECT_EQ(ProfileLinks::currentTaskSetChange(3), -1) << "no city is laid";
    // The hook is looked at only after a further step, once the controller's removal has gone
    // through.
    e.destroy(track.gameObject());
    e.step(1.0f / 60);
    EXPECT_FALSE(ProfileLinks::currentTaskSetChange);
    e.shutdown();
}

// The shipped start-up loads the upgrade table and makes the shortage popup's manager, so a
// first tier is sold at the table's price.
TEST_F(ProgressionStartupTest, TheShippedUpgradeTableSellsTheFirstTier) {
    engine::Engine e;
    start(e);
    ASSERT_NE(InAppManagerNew::instance(), nullptr);
    ASSERT_NE(UpgradesNew::Find(PropTypeNew::flypack), nullptr);
    struct Buyer : IPurchaseHandlerNew {
        void PurchaseSuccessful() override { ++ok; }
        void PurchaseFailure() override { ++failed; }
        int ok = 0, failed = 0;
    } buyer;
    auto& profile = PlayerInfoNew::Instance();
    const int price = UpgradesNew::Find(PropTypeNew::flypack)->getPrice(1);
    ASSERT_GT(price, 0);
    // The balance is set to exactly the first tier's price, so one purchase brings it to 0 and the
    // same call again ends in PurchaseFailure.
    profile.amountOfCoins(price);
    PurchaseHandlerNew::Instance().PurchaseUpgrade(PropTypeNew::flypack, false, buyer);
    EXPECT_EQ(buyer.ok, 1);
    EXPECT_EQ(profile.amountOfCoins(), 0);
    EXPECT_EQ(profile.GetCurrentTier(PropTypeNew::flypack), 1);
    PurchaseHandlerNew::Instance().PurchaseUpgrade(PropTypeNew::flypack, false, buyer);
    EXPECT_EQ(buyer.failed, 1);
    e.shutdown();
    PurchaseHandlerNew::ResetInstance();
}

} // namespace
