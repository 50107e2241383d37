// The shop, the chest preview and the chest opening as the shipped game has them: the
// loading scene, then the game scene and the cities, loaded the way the runner loads them.
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "engine/ui/UIButton.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/BoxPreviewPopupNew.h"
#include "game/progression/ChestGrantNew.h"
#include "game/progression/OpenBoxPopupNew.h"
#include "game/progression/PrizeModel.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/UIShopScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/ShippedMenu.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class ChestShippedScenesTest : public ::testing::Test {
protected:
    ChestShippedScenesTest() {
        engine::PersistentData::setPath(dir.path());
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
        ChestGrantNew::Reset();
    }
    ~ChestShippedScenesTest() override {
        engine.shutdown();
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
        ChestGrantNew::Reset();
        engine::PersistentData::resetPath();
    }
    void load() {
        // The intro pan ends on the main menu, which the shop is opened from: a screen
        // switched to before it would be replaced by the menu.
        ASSERT_TRUE(test_support::loadShippedScenes(
            engine, test_support::ShippedLoad::within(600).thenMenu(600).settle(30)));
    }
    void stepSeconds(float s) { engine.stepFrames(static_cast<int>(s * 60 + 0.5f), 1.0f / 60); }
    static int coinsWon(const OpenBoxPopupNew& popup) {
        int won = 0;
        for (const auto& prize : popup.RevealedPrizes()) {
            won += prize.itemType == PrizeEntryTypeNew::Coin ? prize.min : 0;
        }
        return won;
    }

    TempDir dir;
    engine::Engine engine;
};

TEST_F(ChestShippedScenesTest, ABoughtChestAndARunsChestsArePaidOnceAndSaved) {
    load();
    auto* ui = UIScreenControllerNew::Instance();
    ASSERT_NE(ui, nullptr);
    auto& profile = PlayerInfoNew::Instance();
    profile.tutorialStep(3);
    const ChestNew* normal = PrizeModel::GetChest(ChestTypeNew::Normal);
    ASSERT_NE(normal, nullptr);
    profile.AddCoins(normal->price - profile.amountOfCoins());

    // The shop's wooden chest, tapped as the player would, then its preview's button.
    ui->SwitchScreen(UIShopScreenNew::kName);
    stepSeconds(0.5f);
    auto* shop = dynamic_cast<UIShopScreenNew*>(ui->GetScreenFromCache(UIShopScreenNew::kName));
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->uiChestButtons.empty());
    ASSERT_TRUE(shop->uiChestButtons[0]->currentChest) << "the scene's chest models are found";
    shop->uiChestButtons[0]->button->getComponent<engine::UIButton>()->onClick();
    stepSeconds(0.5f);
    ASSERT_EQ(ui->GetCurrentPopupName(), BoxPreviewPopupNew::kName);
    auto* preview = dynamic_cast<BoxPreviewPopupNew*>(ui->GetScreenFromCache(BoxPreviewPopupNew::kName));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->OnMainKey()) << "Return buys the chest";
    stepSeconds(0.2f);
    ASSERT_EQ(ui->GetCurrentPopupName(), OpenBoxPopupNew::kName);
    auto* open = dynamic_cast<OpenBoxPopupNew*>(ui->GetScreenFromCache(OpenBoxPopupNew::kName));
    ASSERT_NE(open, nullptr);
    const int afterChest = coinsWon(*open);
    EXPECT_EQ(profile.amountOfCoins(), afterChest);
    stepSeconds(6);
    EXPECT_TRUE(open->OnMainKey()) << "Return collects";
    stepSeconds(0.5f);
    EXPECT_TRUE(ui->IsPopupQueueEmpty());

    // The game over of a run that picked its first and third chest.
    GameStatsNew::Instance().chestPickups(0b101);
    ui->GameOverTriggered();
    stepSeconds(0.5f);
    ASSERT_EQ(ui->GetTopScreenName(), "GameoverUI");
    ASSERT_EQ(ui->GetCurrentPopupName(), OpenBoxPopupNew::kName);
    EXPECT_EQ(open->RevealedPrizes().size(), 2u);
    const int total = afterChest + coinsWon(*open);
    EXPECT_EQ(profile.amountOfCoins(), total);
    ui->ClosePopup();
    stepSeconds(0.5f);
    ui->PushPopup(OpenBoxPopupNew::kName);
    stepSeconds(0.5f);
    EXPECT_EQ(profile.amountOfCoins(), total) << "a second showing pays nothing";

    PlayerInfoNew::ResetInstance();
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), total) << "the prizes reached the profile file";
}

} // namespace
