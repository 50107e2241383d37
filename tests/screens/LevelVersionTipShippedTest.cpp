// A player from before levels updates: the shipped start-up gives the level from the mission
// sets done, and the first main menu introduces levels before the day's other popups.
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UILabel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/screens/DailyLandingPopupNew.h"
#include "game/screens/MainScreenNew.h"
#include "game/screens/NewLevelVersionTipNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/ShippedMenu.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelVersionTipShippedTest, TheFirstMenuAfterTheUpdateThatBroughtLevelsIntroducesThemOnce) {
    test_support::ShippedMenuSession session;
    engine::Engine engine;
    engine.addSystem<engine::InputSystem>();
    engine.addSystem<engine::PhysicsSystem>();
    // Installed before levels came in: the install mark without the level mark.
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    profile.tutorialStep(3);
    profile.InitCurrentTaskSet(4, 3, true);
    engine::SettingsStore::instance().setInt("FistInstallDate", 1);
    ASSERT_TRUE(test_support::loadShippedMenu(engine));
    EXPECT_EQ(profile.AmountOfLevel(), 5);

    auto* ui = UIScreenControllerNew::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->GetCurrentPopupName(), MainScreenNew::kNewLevelVersionTip);
    auto* tip =
        dynamic_cast<NewLevelVersionTipNew*>(ui->GetScreenFromCache(MainScreenNew::kNewLevelVersionTip));
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->levelLabel);
    EXPECT_EQ(tip->levelLabel->text(), "LV. 5");

    // The day's sign-in follows as the tip closes.
    ui->ClosePopup("");
    engine.stepFrames(30, 1.0f / 30);
    EXPECT_EQ(ui->GetCurrentPopupName(), DailyLandingPopupNew::kName);
    ui->CloseAllPopups();
    engine.stepFrames(30, 1.0f / 30);

    // Later showings of the menu leave it out.
    ui->SwitchScreen(UIScreenControllerNew::kFrontUI);
    engine.stepFrames(30, 1.0f / 30);
    EXPECT_NE(ui->GetCurrentPopupName(), MainScreenNew::kNewLevelVersionTip);
    EXPECT_FALSE(ui->IsPopupAlreadyQueued(MainScreenNew::kNewLevelVersionTip));
    engine.shutdown();
}

} // namespace
