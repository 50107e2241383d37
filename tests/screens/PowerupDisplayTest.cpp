// The run's power-up rows, slots and boost panel on the shipped "IngameUI", the upgrade
// screen and the free-reward popup, driven through the screen controller.
#include "engine/core/Screen.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRenderer.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/BuyButtonIngameNew.h"
#include "game/screens/BuyHelmetButtonNew.h"
#include "game/screens/GetFreeRewardPopupNew.h"
#include "game/screens/IngameScreenNew.h"
#include "game/screens/PropTimeItem.h"
#include "game/screens/PropTimeList.h"
#include "game/screens/SlideinPowerupButtonNew.h"
#include "game/screens/SlideinPowerupHelperNew.h"
#include "game/screens/UIPowerupHandlerNew.h"
#include "game/screens/UIPowerupHelperNew.h"
#include "game/screens/UIUpgradeButtonNew.h"
#include "game/screens/UnlockNewScreenPopupNew.h"
#include "game/screens/UpgradeHelperNew.h"
#include "game/screens/UpgradeScreenNew.h"
#include "support/OffscreenLook.h"
#include "support/StubPopups.h"
#include "ui_framework/ScreenFixture.h"

#include <cmath>
#include <cstdlib>

namespace {

// Fixture for the tests below. It drops the singletons that hold run and reward state around each
// test, so no active power-up, pending reward or purchase carries over into the next one. Tests
// change the profile directly and compare against values they read or set themselves.
class PowerupDisplayTest : public ScreenFixture {
protected:
    // The upgrade table is loaded here because the tests take their expected prices from
    // UpgradesNew::Find instead of writing numbers down. The single engine step runs after the
    // resets, so whatever it updates already sees the fresh state.
    PowerupDisplayTest() {
        GameStatsNew::ResetInstance();
        FreeRewardManagerNew::ResetInstance();
        PurchaseHandlerNew::ResetInstance();
        UpgradesNew::LoadFile();
        engine.step(kDt);
    }
    ~PowerupDisplayTest() override {
        GameStatsNew::ResetInstance();
        FreeRewardManagerNew::ResetInstance();
    }

    // Pushes the run's screen and lets 0.2 seconds pass before fetching it from the controller's
    // cache. The result is null when the cached screen has another type, so callers assert it
    // before use. Profile amounts the screen should show are set before calling this.
    IngameScreenNew* ingame() {
        controller->PushScreen("IngameUI");
        stepSeconds(0.2f);
        return dynamic_cast<IngameScreenNew*>(controller->GetScreenFromCache("IngameUI"));
    }

    // Gives the height of the first row showing this kind. A missing row gives 1e9, far from any
    // real position, so a comparison with an expected height fails instead of matching by chance.
    static float rowY(const PropTimeList& list, PropTypeNew kind) {
        for (const auto& row : list.lstPropTimeItem) {
            if (row && row->PropType() == kind) {
                return row->transform().localPosition().y;
            }
        }
        return 1e9f;
    }
};

} // namespace

// Rows are registered oldest first, so the last one registered has to stand at beginPos and each
// older one a space lower: flypack at 0 spaces, supershoes at 1, coinmagnet at 2. Each one-second
// wait leaves time for the slide to end, since the exact comparisons would fail on a row still
// moving.
TEST_F(PowerupDisplayTest, NewestRowOnTopAndAnExpiredRowLetsTheOlderOnesMoveUp) {
    IngameScreenNew* screen = ingame();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->propTimeList);
    PropTimeList& list = *screen->propTimeList;
    auto& stats = GameStatsNew::Instance();
    auto magnet = stats.RegisterPowerup(PropTypeNew::coinmagnet);
    auto shoes = stats.RegisterPowerup(PropTypeNew::supershoes);
    auto fly = stats.RegisterPowerup(PropTypeNew::flypack);
    stepSeconds(1);
    ASSERT_EQ(list.lstPropTimeItem.size(), 3u);
    EXPECT_FLOAT_EQ(rowY(list, PropTypeNew::flypack), list.beginPos);
    EXPECT_FLOAT_EQ(rowY(list, PropTypeNew::supershoes), list.beginPos - list.space);
    EXPECT_FLOAT_EQ(rowY(list, PropTypeNew::coinmagnet), list.beginPos - 2 * list.space);

    // Running out the middle row closes the gap from below: the magnet rises from two spaces under
    // beginPos to one, while the flypack on top does not move.
    shoes->LeftTime(0);
    stepSeconds(1);
    ASSERT_EQ(list.lstPropTimeItem.size(), 2u);
    EXPECT_FLOAT_EQ(rowY(list, PropTypeNew::coinmagnet), list.beginPos - list.space);
    EXPECT_FLOAT_EQ(rowY(list, PropTypeNew::flypack), list.beginPos);

    // A second magnet takes over the magnet row where it stands.
    auto magnet2 = stats.RegisterPowerup(PropTypeNew::coinmagnet);
    stepSeconds(1);
    // Still two rows: registering a kind that already has a row reuses that row, and the reused
    // row is not lifted to the top as a new one would be.
    EXPECT_EQ(list.lstPropTimeItem.size(), 2u);
    EXPECT_FLOAT_EQ(rowY(list, PropTypeNew::coinmagnet), list.beginPos - list.space);
    magnet->LeftTime(0);
    EXPECT_EQ(list.lstPropTimeItem.size(), 2u) << "the old magnet no longer drives the row";
    // The bar shows the time left as a share of the duration: half the duration gives 0.5,
    // whatever the duration is. No frame passes between setting and reading, so the slider has to
    // follow the setter directly. Entry 0 is the magnet row, as the list keeps registration order
    // and only the drawn positions are reversed.
    magnet2->LeftTime(magnet2->Duration / 2);
    EXPECT_FLOAT_EQ(list.lstPropTimeItem[0]->uISlider->value(), 0.5f);
}

// Both components are built bare, without a scene, so this checks the defaults in the code and not
// the values a shipped screen may load over them.
TEST_F(PowerupDisplayTest, DefaultRowSpacingAndSlotHeightsFollowTheirFormulas) {
    PropTimeList list;
    EXPECT_FLOAT_EQ(list.space, 192);
    EXPECT_FLOAT_EQ(list.moveDuration, 0.5f);
    UIPowerupHandlerNew handler;
    const int icon = 84;
    for (int i = 0; i < 6; ++i) {
        // Slots stand two to a row, so i / 2 is the row. For i = 4 the row is 2 and the height 2 *
        // 84 + 6 * 3 + 5 = 191; i = 5 gives the same. The left column stays at x = 26 + 42 = 68
        // and the right one at -(202 + 26) = -228 for every row.
        const int r = i / 2;
        const glm::vec3 left = handler.SlotPosition(false, i, 42, 202, icon);
        EXPECT_FLOAT_EQ(left.y, static_cast<float>(r * icon + 6 * (r + 1) + 5)) << i;
        EXPECT_FLOAT_EQ(left.x, 26 + 42);
        EXPECT_FLOAT_EQ(handler.SlotPosition(true, i, 42, 202, icon).x, -(202 + 26));
    }
}

TEST_F(PowerupDisplayTest, SlotsFollowTheActivePowerupsAndParkOffScreen) {
    IngameScreenNew* screen = ingame();
    ASSERT_NE(screen, nullptr);
    auto* handler = screen->gameObject().getComponentInChildren<UIPowerupHandlerNew>();
    ASSERT_NE(handler, nullptr);
    auto& stats = GameStatsNew::Instance();
    stats.RegisterPowerup(PropTypeNew::coinmagnet);
    auto dbl = stats.RegisterPowerup(PropTypeNew::doubleMultiplier);
    stepSeconds(0.5f);
    ASSERT_EQ(handler->_powerupSlots.size(), 2u);
    // The double multiplier was registered second yet takes slot 0, so slots run in the opposite
    // order to listOfActivePowerups.
    EXPECT_TRUE(handler->_powerupSlots[0]->ShowsDoubleMultiplier()) << "the newest first";
    EXPECT_FALSE(screen->multiplierLabel->color() == IngameScreenNew::MULTIPLIER_LABEL_ORIGINAL_COLOR)
        << "the double multiplier pulses the label";
    // Takes the double multiplier straight out of the list, where the newest entry is at the back,
    // without letting its time run out. One power-up is left, so slot 1 has nothing to show: it is
    // deactivated but stays in _powerupSlots, and the label gets its original colour back.
    stats.listOfActivePowerups.pop_back();
    stepSeconds(0.1f);
    EXPECT_FALSE(handler->_powerupSlots[1]->gameObject().activeSelf());
    EXPECT_TRUE(screen->multiplierLabel->color() == IngameScreenNew::MULTIPLIER_LABEL_ORIGINAL_COLOR);
}

TEST_F(PowerupDisplayTest, BoostPanelShowsHeldBoostsForFiveSecondsAndTheRevivePopupHidesItAtOnce) {
    // The stub stands in for the revive popup, so pushing it by name later brings in only the
    // event the panel has to react to.
    StubPopups stubs{"SaveMePopup"};
    auto& profile = PlayerInfoNew::Instance();
    // One boost is held and the other is not, and both amounts are set before the screen is
    // pushed. The panel always has both buttons, so it is the amount that decides which one slides
    // in.
    profile.SetUpgradeAmount(PropTypeNew::scorebooster, 2);
    profile.SetUpgradeAmount(PropTypeNew::headstart2000, 0);
    IngameScreenNew* screen = ingame();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->slideinPowerups);
    SlideinPowerupHelperNew& panel = *screen->slideinPowerups;
    ASSERT_EQ(panel.powerupButtons.size(), 2u);
    SlideinPowerupButtonNew& booster = *panel.powerupButtons[0];
    SlideinPowerupButtonNew& headstart = *panel.powerupButtons[1];
    panel.ShowPowerups();
    stepSeconds(1);
    EXPECT_TRUE(booster.ColliderEnabled());
    EXPECT_FALSE(headstart.ColliderEnabled()) << "none held, so it stays out";
    EXPECT_NEAR(booster.transform().localPosition().x, panel.positionOn.x, 1);
    // With the second already waited this makes 5.1 seconds, just past the five the boosts are
    // offered for. The panel then also disables itself, and the next ShowPowerups has to bring it
    // back from that state.
    stepSeconds(4.1f);
    EXPECT_FALSE(booster.ColliderEnabled());
    EXPECT_FALSE(panel.enabled());

    panel.ShowPowerups();
    stepSeconds(0.5f);
    controller->PushPopup("SaveMePopup");
    // Checked without a step in between: the button must be at its off position and deaf to taps
    // within the PushPopup call itself, not after a slide that would run behind the popup.
    EXPECT_FALSE(booster.ColliderEnabled());
    EXPECT_FLOAT_EQ(booster.transform().localPosition().x, panel.positionOff.x);

    // A tap uses one boost and switches the booster on.
    panel.ShowPowerups();
    // The tap arrives in the same frame as ShowPowerups, before the button has slid in, and still
    // counts: two held boosts become one. It also hides the button, so the second Send below must
    // not use up the last one.
    booster.Send();
    EXPECT_EQ(profile.GetUpgradeAmount(PropTypeNew::scorebooster), 1);
    EXPECT_TRUE(GameStatsNew::Instance().scoreBooster5Activated());
    booster.Send();
    EXPECT_EQ(profile.GetUpgradeAmount(PropTypeNew::scorebooster), 1) << "the hidden button takes no tap";
}

TEST_F(PowerupDisplayTest, UpgradeScreenSellsTiersAtTheirPriceAndShowsMaxAtTheTop) {
    auto& profile = PlayerInfoNew::Instance();
    const UpgradeNew* magnet = UpgradesNew::Find(PropTypeNew::coinmagnet);
    ASSERT_NE(magnet, nullptr);
    // A tier is bought at the price of the next one up, hence the current tier plus one. The
    // profile gets exactly that many coins, so a correct purchase leaves 0 and a wrong charge
    // shows at once.
    const int price = magnet->getPrice(profile.GetCurrentTier(PropTypeNew::coinmagnet) + 1);
    profile.amountOfCoins(price);
    // Six raises bring the flypack to its top tier, where the button has no price to show and
    // reads "Max". This is done before the screen is pushed, so its rows are built from the raised
    // tier.
    for (int i = 0; i < 6; ++i) {
        profile.IncreasePowerupTier(PropTypeNew::flypack);
    }
    controller->PushScreen("UpgradesUI_shop");
    stepSeconds(0.5f);
    auto* screen = dynamic_cast<UpgradeScreenNew*>(controller->GetScreenFromCache("UpgradesUI_shop"));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->items.size(), 4u);
    EXPECT_EQ(screen->items[0]->gameObject().name(), "000");
    EXPECT_EQ(screen->items[0]->buyButton->priceLabel->text(), "Max");
    UpgradeHelperNew& row = *screen->items[2];
    // Guards the index: the checks below only make sense if the third row really is the magnet.
    ASSERT_EQ(row.type, PropTypeNew::coinmagnet);
    EXPECT_EQ(row.buyButton->priceLabel->text(), std::to_string(price));
    const int tier = profile.GetCurrentTier(PropTypeNew::coinmagnet);
    row.buyButton->OnClick();
    EXPECT_EQ(profile.amountOfCoins(), 0);
    EXPECT_EQ(profile.GetCurrentTier(PropTypeNew::coinmagnet), tier + 1);
    // After the purchase the button offers the tier after the one just bought: starting from tier
    // t it sold t + 1 and now shows the price of t + 2. The test therefore needs the magnet to
    // start at least two tiers below its top.
    EXPECT_EQ(row.buyButton->priceLabel->text(), std::to_string(magnet->getPrice(tier + 2)));
}

TEST_F(PowerupDisplayTest, ConsumablesAreBoughtThroughTheBuyPopupAndThePackChargesWhatItShows) {
    auto& profile = PlayerInfoNew::Instance();
    controller->PushScreen("UpgradesUI_shop");
    stepSeconds(0.5f);
    auto* screen = controller->GetScreenFromCache("UpgradesUI_shop");
    ASSERT_NE(screen, nullptr);
    UIUpgradeButtonNew* booster = nullptr;
    // The shop holds several upgrade buttons; the loop keeps the one that sells the score booster,
    // and the null check after it fails the test if there is none.
    for (auto* b : screen->gameObject().getComponentsInChildren<UIUpgradeButtonNew>()) {
        booster = b->type == PropTypeNew::scorebooster ? b : booster;
    }
    ASSERT_NE(booster, nullptr);
    // Consumables have no tiers to climb, so their price is read at index 0, unlike the magnet's
    // price per tier.
    const int price = UpgradesNew::Find(PropTypeNew::scorebooster)->getPrice(0);
    EXPECT_EQ(booster->priceLabel->text(), std::to_string(price));
    profile.amountOfCoins(price);
    const int held = profile.GetUpgradeAmount(PropTypeNew::scorebooster);
    // The click only opens the buy popup; nothing is charged yet. Buy is what takes the coins,
    // adds the boost and closes the popup, and the test calls it directly in place of a press on
    // the popup's own button.
    booster->OnClick();
    stepSeconds(0.3f);
    EXPECT_TRUE(controller->IsPopupAlreadyQueued("BuyPopup"));
    booster->Buy();
    stepSeconds(0.5f);
    EXPECT_EQ(profile.amountOfCoins(), 0);
    EXPECT_EQ(profile.GetUpgradeAmount(PropTypeNew::scorebooster), held + 1);
    // The label may wrap the amount in other text, so the new count is searched for and not
    // compared with the whole string.
    EXPECT_NE(booster->ownedLabel->text().find(std::to_string(held + 1)), std::string::npos);
    EXPECT_FALSE(controller->IsPopupAlreadyQueued("BuyPopup"));

    auto* pack = screen->gameObject().getComponentInChildren<BuyHelmetButtonNew>();
    ASSERT_NE(pack, nullptr);
    // The price comes from the same function for the pack's own size, which ties the label to the
    // charge. One click then adds pack->number boards in one go, without a popup in between.
    const int packPrice = PurchaseHandlerNew::HelmetPackPrice(pack->number);
    EXPECT_EQ(pack->priceLabel->text(), std::to_string(packPrice));
    profile.amountOfCoins(packPrice);
    const int boards = profile.GetUpgradeAmount(PropTypeNew::helmet);
    pack->OnBuyClick();
    EXPECT_EQ(profile.amountOfCoins(), 0);
    EXPECT_EQ(profile.GetUpgradeAmount(PropTypeNew::helmet), boards + pack->number);
}

// Closing at 0.2 seconds falls inside the half second before the reward is paid. The two seconds
// after that would let a payment left running arrive, so the unchanged coins and the uncalled
// callback show that closing cancels it.
TEST_F(PowerupDisplayTest, ARewardPopupClosedWithinHalfASecondPaysNothing) {
    auto& profile = PlayerInfoNew::Instance();
    const int coins = profile.amountOfCoins();
    bool called = false;
    FreeRewardManagerNew::Instance().SetFreeViewReward(RewardTypeNew::viewcoins, [&] { called = true; });
    stepSeconds(0.2f);
    controller->ClosePopup();
    stepSeconds(2);
    EXPECT_EQ(profile.amountOfCoins(), coins);
    EXPECT_FALSE(called);
}

TEST_F(PowerupDisplayTest, ASecondFreeRewardWaitsForTheFirstPopupToClose) {
    auto& profile = PlayerInfoNew::Instance();
    const int coins = profile.amountOfCoins();
    const int keys = profile.amountOfKeys();
    int called = 0;
    auto& rewards = FreeRewardManagerNew::Instance();
    rewards.SetFreeRewardType(RewardTypeNew::coins, 50, [&] { ++called; });
    stepSeconds(0.1f);
    // Asked for while the coin popup is still up, so this reward is held back. It must not
    // overwrite popupData, or the player would be paid keys under a popup that showed 50 coins.
    rewards.SetFreeRewardType(RewardTypeNew::keys, 2, [&] { ++called; });
    auto* popup = dynamic_cast<GetFreeRewardPopupNew*>(controller->GetScreenFromCache("GetFreeRewardPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->popupData);
    EXPECT_EQ(popup->popupData->rewardType, RewardTypeNew::coins) << "the shown reward is kept";
    EXPECT_EQ(popup->amountOfItemLbl->text(), "x50");
    stepSeconds(2);
    EXPECT_EQ(profile.amountOfCoins(), coins + 50);
    // The first two seconds pay the coins and let their popup go; these three let the waiting keys
    // get a popup of their own and be paid. Each callback runs once, giving 2, and nothing is left
    // waiting.
    stepSeconds(3);
    EXPECT_EQ(profile.amountOfKeys(), keys + 2);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(rewards.WaitingRewards(), 0u);
}

// The run's display with rows, slots and the boost panel, the upgrade screen and the
// free-reward popup, drawn off-screen; set RUNNER_SHOT_DIR to keep the pictures.
class PowerupDisplayLookTest : public PowerupDisplayTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PowerupDisplayLookTest, RowsUpgradesAndRewardAreDrawn) {
    // A failed ASSERT inside a lambda leaves only the lambda, so a picture that cannot be taken
    // fails the test but the remaining pictures are still tried.
    const auto keep = [](const test_support::OffscreenLook& look, const std::string& name) {
        ASSERT_NE(look.shot(name), nullptr);
    };
    {
        const auto [w, h] = GetParam();
        test_support::OffscreenLook look(engine, w, h, engine::Color(0.35f, 0.55f, 0.75f));
        ASSERT_NE(look.render(), nullptr) << look.error();
        auto& profile = PlayerInfoNew::Instance();
        profile.SetUpgradeAmount(PropTypeNew::scorebooster, 2);
        profile.SetUpgradeAmount(PropTypeNew::headstart2000, 1);
        // Six raises put the flypack at its top tier and three leave the magnet part of the way,
        // so the upgrade picture shows a finished row next to one still for sale.
        for (int i = 0; i < 6; ++i) {
            profile.IncreasePowerupTier(PropTypeNew::flypack);
            if (i < 3) {
                profile.IncreasePowerupTier(PropTypeNew::coinmagnet);
            }
        }
        IngameScreenNew* screen = ingame();
        ASSERT_NE(screen, nullptr);
        auto& stats = GameStatsNew::Instance();
        stats.RegisterPowerup(PropTypeNew::coinmagnet);
        // Cutting the shoes down to three seconds makes their bar shorter than those of the two
        // fresh power-ups.
        stats.RegisterPowerup(PropTypeNew::supershoes)->LeftTime(3);
        stats.RegisterPowerup(PropTypeNew::doubleMultiplier);
        screen->slideinPowerups->ShowPowerups();
        // Long enough for the rows and buttons to slide in, and well inside the five seconds the
        // boost panel stays out.
        stepSeconds(1);
        keep(look, "ingame");
        // The score booster's dimmed round backing, left of its icon: the button stands 100
        // units in from the left edge and 60 below the middle.
        const float unit = static_cast<float>(h) / 1280;
        // For the 540x960 picture a unit is 0.75 pixels, so the sample is at x = 31 and y = 480 -
        // 45 = 435, below the middle because rows count upwards. The backdrop's blue is 0.75
        // there, and a pixel still close to it would mean that no button was drawn.
        const engine::Color button = look.render()->screenshot()->getPixel(
            static_cast<int>(42 * unit), h / 2 - static_cast<int>(60 * unit));
        EXPECT_GT(std::abs(button.b - 0.75f), 0.1f) << "the boost button is drawn over the backdrop";
        controller->PushScreen("UpgradesUI_shop");
        stepSeconds(1);
        keep(look, "upgrades");
        FreeRewardManagerNew::Instance().SetFreeRewardType(RewardTypeNew::doublecoins, 340, nullptr);
        stepSeconds(0.3f);
        keep(look, "freereward");
        // Clears the reward popup first, so the last picture shows the new-screen popup alone.
        controller->CloseAllPopups();
        controller->PushPopup(UnlockNewScreenPopupNew::kName);
        stepSeconds(0.3f);
        keep(look, "newcity");
    }
}

// Test names may hold only letters, digits and underscores, so each size is joined with an "x", as
// in 540x960.
INSTANTIATE_TEST_SUITE_P(Sizes, PowerupDisplayLookTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& size) {
                             return std::to_string(size.param.first) + "x" +
                                    std::to_string(size.param.second);
                         });
