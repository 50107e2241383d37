// The daily sign-in as the shipped game has it: the loading scene, then the menu scene with
// its screen controller and templates, so the award reaches the profile through the real
// free-reward popup rather than a fixture's stand-in.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/DailyLandingAwardsNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/run/GameNew.h"
#include "game/screens/DailyLandingPopupNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/ShippedMenu.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class SignInShippedScenesTest : public ::testing::Test {
protected:
    ~SignInShippedScenesTest() override { engine.shutdown(); }
    void load() { ASSERT_TRUE(test_support::loadShippedMenu(engine)); }
    void stepSeconds(float s) { engine.stepFrames(static_cast<int>(s * 60 + 0.5f), 1.0f / 60); }

    test_support::ShippedMenuSession session;
    engine::Engine engine;
};

TEST_F(SignInShippedScenesTest, CollectingTheSignInPaysTheDaysAwardOnceIntoTheProfile) {
    load();
    auto* ui = UIScreenControllerNew::Instance();
    ASSERT_NE(ui, nullptr);
    auto& profile = PlayerInfoNew::Instance();
    profile.tutorialStep(3);
    if (ui->GetCurrentPopupName() != DailyLandingPopupNew::kName) {
        ui->PushPopup(DailyLandingPopupNew::kName);
    }
    stepSeconds(0.5f);
    auto* popup = dynamic_cast<DailyLandingPopupNew*>(ui->GetScreenFromCache(DailyLandingPopupNew::kName));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->consecutiveDays, 1) << "a new player's first day";
    ASSERT_FALSE(DailyLandingAwardsNew::awards.empty());
    const DailyLandingAwardNew award = DailyLandingAwardsNew::awards[0];
    ASSERT_EQ(award.type, DailyLandingAwardNew::AwardType::Coins) << "the shipped calendar opens with coins";
    const int before = profile.amountOfCoins();

    // Return presses the sign-in's claim button, as the player's tap would.
    ASSERT_TRUE(popup->OnMainKey());
    stepSeconds(0.1f);
    EXPECT_TRUE(ui->IsPopupAlreadyQueued(FreeRewardManagerNew::kPopup)) << "the award is shown first";
    stepSeconds(3);
    EXPECT_EQ(profile.amountOfCoins(), before + award.Amount);
    EXPECT_FALSE(ui->IsPopupAlreadyQueued(FreeRewardManagerNew::kPopup)) << "the popup closes by itself";
    EXPECT_EQ(FreeRewardManagerNew::Instance().WaitingRewards(), 0u);

    // A second claim the same day hands nothing over.
    popup->GetReward(1);
    stepSeconds(3);
    EXPECT_EQ(profile.amountOfCoins(), before + award.Amount);
}

} // namespace
