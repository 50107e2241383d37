/*
 * Checks the store from its product rows to the screens that list them: which rows exist, how an
 * old price is worked out, where the shop opens, and that pressing a pack leaves the balances
 * alone. ShopScreenTest resets progression and loads the prize file, and its shop() switches to
 * the screen and steps it for half a second. ShopManagerNew carries the chosen tab and chest
 * between screens, so a test sets barIndex before calling shop() and reads the chest after a tap.
 */
#include "engine/io/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/BoxPreviewPopupNew.h"
#include "game/progression/InAppProfileNew.h"
#include "game/progression/PayHelperNew.h"
#include "game/progression/PrizeModel.h"
#include "game/progression/ProgressionResetNew.h"
#include "game/progression/ShopManagerNew.h"
#include "game/screens/CoinButtonHelperNew.h"
#include "game/screens/CoinScreenNew.h"
#include "game/screens/UIShopScreenNew.h"
#include "support/OffscreenRender.h"
#include "ui_framework/ScreenFixture.h"

#include <set>

namespace {

TEST(ProductTableTest, ShipsTheStoreRows) {
    InAppDataNew::Reset();
    const auto& table = InAppDataNew::inAppData();
    // Comparing whole sets catches a row too many as well as one missing, whatever order the table
    // has.
    std::set<int> numbers;
    for (const auto& [number, product] : table) {
        numbers.insert(number);
        EXPECT_TRUE(product.isConsumable && product.validInApp) << number;
        EXPECT_EQ(product.amountOfHelmets + product.amountOfScoreboosters, 0) << number;
    }
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 14, 15})) << "rows 9 to 13 are not used";
    const InAppProfileNew* pack = InAppDataNew::Product(15);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->amountOfCoins, 10000);
    EXPECT_EQ(pack->amountOfKeys, 200);
    EXPECT_EQ(pack->amountOfHeadstarts, 20);
    EXPECT_TRUE(pack->removeAd);
    EXPECT_EQ(pack->price, "$4.99");
    EXPECT_EQ(pack->title, "com.vornios.undertrackdasher12");
    EXPECT_EQ(pack->type, InAppDataNew::DataType::Coin_Key);
    EXPECT_FALSE(InAppDataNew::Product(14)->removeAd);
    EXPECT_EQ(InAppDataNew::Product(8)->amountOfKeys, 300);
    // A number in the gap gives null and not an empty product, so callers have to check before
    // using the result.
    EXPECT_EQ(InAppDataNew::Product(11), nullptr);
}

TEST(ProductTableTest, OldPriceBeforeTheDiscount) {
    // The old price is amount / (1 - off): 0.99 / 0.75 = 1.32, 4.99 / 0.5 = 9.98 and 0.99 / 0.6 =
    // 1.65. The text keeps the form of the price given, so "$1" becomes "$2" with no decimals.
    struct Case {
        const char* price;
        float amount, off;
        const char* old;
    } cases[] = {{"$0.99", 0.99f, 0.25f, "$1.32"},
                 {"$4.99", 4.99f, 0.5f, "$9.98"},
                 {"$4.99", 4.99f, 0, "$4.99"},
                 {"$1", 1.0f, 0.5f, "$2"},
                 {"$0.99", 0.99f, 0.4f, "$1.65"}};
    for (const Case& c : cases) {
        auto old = PayHelperNew::OldPriceText(c.price, c.amount, c.off);
        ASSERT_TRUE(old.has_value()) << c.price << " " << c.off;
        EXPECT_EQ(*old, c.old);
    }
    // At 1 the divisor is zero, and at 1.5 it is -0.5, which would give a price of -9.98. Both
    // return no value.
    EXPECT_FALSE(PayHelperNew::OldPriceText("$4.99", 4.99f, 1).has_value()) << "no division by zero";
    EXPECT_FALSE(PayHelperNew::OldPriceText("$4.99", 4.99f, 1.5f).has_value());
}

struct ShopScreenTest : ScreenFixture {
    // Step 3 is past the tutorial. At step 2 the shop picks its own tab and has the free chest
    // ready, so the tutorial test sets that step itself.
    ShopScreenTest() {
        ProgressionResetNew::Reset();
        PrizeModel::LoadFile();
        PlayerInfoNew::Instance().tutorialStep(3);
    }
    ~ShopScreenTest() override {
        ProgressionResetNew::Reset();
        PrizeModel::Reset();
    }
    // Set barIndex before calling this, since the tab is taken up as the shop opens. To open it
    // afresh, switch to another screen first, as the tab test does.
    UIShopScreenNew& shop() {
        controller->SwitchScreen(UIShopScreenNew::kName);
        stepSeconds(0.5f);
        auto* screen = dynamic_cast<UIShopScreenNew*>(controller->GetScreenFromCache(UIShopScreenNew::kName));
        EXPECT_NE(screen, nullptr) << "the shop loads from its template";
        return *screen;
    }
    // Keeps the order of the children, so the comparisons check the order of the packs too.
    static std::vector<std::string> names(engine::GameObject& parent) {
        std::vector<std::string> out;
        for (auto& child : parent.children()) {
            out.push_back(child->name());
        }
        return out;
    }
};

TEST_F(ShopScreenTest, ListsTheChestsAndThePacksOfEachCurrency) {
    auto& screen = shop();
    ASSERT_TRUE(screen.coinParent && screen.keyParent);
    // The names are product row numbers padded to three digits: rows 0 to 4 here and 5 to 8 under
    // the keys. Rows 14 and 15 appear in neither list.
    EXPECT_EQ(names(screen.coinParent->gameObject()),
              (std::vector<std::string>{"000", "001", "002", "003", "004"}));
    EXPECT_EQ(names(screen.keyParent->gameObject()), (std::vector<std::string>{"005", "006", "007", "008"}));
    auto* gems = screen.keyParent->gameObject().findChild("006");
    ASSERT_NE(gems, nullptr);
    auto* helper = gems->getComponent<CoinButtonHelperNew>();
    ASSERT_TRUE(helper && helper->description && helper->price && helper->icon);
    EXPECT_EQ(helper->description->text(), "25 Gems");
    EXPECT_EQ(helper->price->text(), "$1.99");
    EXPECT_EQ(helper->icon->spriteName(), "diamond2");
    // Other tests pick chests by position in this list: 2 is the gold one and 4 the free one.
    ASSERT_EQ(screen.uiChestButtons.size(), 5u);
    EXPECT_EQ(screen.uiChestButtons[4]->type, UIChestButtonNew::kFreeReady)
        << "past the tutorial a new timer is over";
    EXPECT_EQ(screen.uiChestButtons[0]->type, UIChestButtonNew::kBuy);
}

TEST_F(ShopScreenTest, OpensOnTheTabTheShortageAsksFor) {
    std::vector<float> y;
    // Each pass sets the tab again, because leaving for the coin screen hides the shop and puts
    // barIndex back to 0.
    for (int tab : {0, 1, 2}) {
        ShopManagerNew::Instance().barIndex = tab;
        auto& screen = shop();
        y.push_back(screen.scrollView->transform().localPosition().y);
        controller->SwitchScreen(CoinScreenNew::kName);
        stepSeconds(0.5f);
        EXPECT_EQ(ShopManagerNew::Instance().barIndex, 0) << "hiding forgets the tab";
    }
    // A larger y means the list has moved up, so sections further down need larger values.
    EXPECT_FLOAT_EQ(y[0], UIShopScreenNew::kTopY);
    EXPECT_GT(y[1], y[0]) << "the coin packs come up";
    EXPECT_GT(y[2], y[1]) << "the gem packs further down the list";
}

TEST_F(ShopScreenTest, GlidesBackToTheTop) {
    auto& screen = shop();
    // moveRelative adds to the position, so passing 200 minus the present y puts the view at
    // exactly 200, short of kTopY.
    screen.scrollView->moveRelative({0, 200 - screen.scrollView->transform().localPosition().y, 0});
    screen.ResetScrollViewSmooth();
    // After one frame the view must be strictly between start and goal: a jump would already be at
    // kTopY, and a reset that did nothing still at 200.
    engine.step(kDt);
    const float first = screen.scrollView->transform().localPosition().y;
    EXPECT_GT(first, 200);
    EXPECT_LT(first, UIShopScreenNew::kTopY);
    stepSeconds(4);
    EXPECT_NEAR(screen.scrollView->transform().localPosition().y, UIShopScreenNew::kTopY, 0.01f);
}

TEST_F(ShopScreenTest, PacksAreInertWhateverTheStoreFlagsSay) {
    auto& store = engine::SettingsStore::instance();
    // Row 15 is worth 10000 coins and 200 keys, so acting on either flag would show in the
    // balances. Both are set before the shop opens, so that its opening is covered too.
    store.setString("PaymentResult_15", "1");
    store.setInt("CheckResult_15", 1);
    auto& profile = PlayerInfoNew::Instance();
    const int coins = profile.amountOfCoins(), keys = profile.amountOfKeys();
    auto& screen = shop();
    for (auto* pack : screen.coinButtonHelpers) {
        pack->OnClick();
        const auto& data = ShopManagerNew::Instance().GetShopPopupData();
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->unlockType, 0) << "a real-money price";
        // Calls the purchase callback directly, so the check does not depend on the popup's own
        // button.
        data->buyCallback();
        controller->CloseAllPopups();
        stepSeconds(0.3f);
    }
    for (auto* panel : screen.gameObject().getComponentsInChildren<PayHelperNew>(true)) {
        ASSERT_TRUE(panel->button);
        panel->button->onClick();
        // A press has to leave a message in the label, so the player sees that it was answered.
        EXPECT_TRUE(panel->invalidLbl && !panel->invalidLbl->text().empty());
    }
    // Gives a delayed grant time to arrive before the balances are compared.
    stepSeconds(0.5f);
    EXPECT_EQ(profile.amountOfCoins(), coins);
    EXPECT_EQ(profile.amountOfKeys(), keys);
}

TEST_F(ShopScreenTest, AChestTapOpensItsPreview) {
    auto& screen = shop();
    // Besides opening the preview, the tap has to record the chest in ShopManagerNew.
    screen.uiChestButtons[2]->OnClick();
    EXPECT_EQ(controller->GetCurrentPopupName(), BoxPreviewPopupNew::kName);
    EXPECT_EQ(ShopManagerNew::Instance().curChestType, ChestTypeNew::Gold);
}

TEST_F(ShopScreenTest, TheCoinScreenBuildsItsButtonsOnce) {
    controller->SwitchScreen(CoinScreenNew::kName);
    stepSeconds(0.5f);
    auto* screen = dynamic_cast<CoinScreenNew*>(controller->GetScreenFromCache(CoinScreenNew::kName));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->_table);
    // Rows 0 to 8 and rows 14 and 15 make 9 + 2 = 11 buttons. Building them again on the second
    // visit would give 22.
    EXPECT_EQ(screen->_table->gameObject().children().size(), 11u);
    controller->SwitchScreen(UIShopScreenNew::kName);
    stepSeconds(0.5f);
    controller->SwitchScreen(CoinScreenNew::kName);
    stepSeconds(0.5f);
    EXPECT_EQ(screen->_table->gameObject().children().size(), 11u);
    // The last button belongs to the highest row, 15.
    EXPECT_EQ(screen->Buttons().back()->index, 15);
}

// Drawn for real; RUNNER_SHOT_DIR keeps the pictures for a look.
struct ShopOnScreenTest : ShopScreenTest, ::testing::WithParamInterface<std::pair<int, int>> {
    // The screen size is static and outlives the engine, so it goes back to 720 by 1280 for the
    // tests that follow.
    ~ShopOnScreenTest() override { engine::Screen::setSize(720, 1280); }
};

TEST_P(ShopOnScreenTest, Draws) {
    auto [w, h] = GetParam();
    std::string error;
    auto* render = test_support::addOffscreenRender(engine, w, h, error);
    // A machine that cannot draw skips the test and does not fail it.
    if (!render) {
        GTEST_SKIP() << "no off-screen GL context: " << error;
    }
    // Draws the top of the list and its furthest tab. Going to the coin screen in between hides
    // the shop, so the second pass opens it anew on tab 2.
    for (int tab : {0, 2}) {
        ShopManagerNew::Instance().barIndex = tab;
        shop();
        EXPECT_TRUE(test_support::keepScreenshot(*render, "CoinsUI_shop_tab" + std::to_string(tab)));
        controller->SwitchScreen(CoinScreenNew::kName);
        stepSeconds(0.5f);
    }
}

// One tall 9:16 size and one wide 16:9 size.
INSTANTIATE_TEST_SUITE_P(PhoneAndLandscape, ShopOnScreenTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}));

} // namespace

namespace {

TEST_F(ShopScreenTest, TheTutorialsFreeChestOpensAtOnceAndCountsTheStep) {
    auto& profile = PlayerInfoNew::Instance();
    // Replaces the fixture's step 3, and has to come before shop(), which treats the tutorial as
    // it opens.
    profile.tutorialStep(2);
    // Starts the wait anew, so a chest that is ready after this owes it to the tutorial and not to
    // an expired timer.
    ShopManagerNew::Instance().SetNewTime();
    auto& screen = shop();
    EXPECT_TRUE(ShopManagerNew::Instance().IsCoolingDownOver()) << "the tutorial's chest waits for nobody";
    EXPECT_EQ(ShopManagerNew::Instance().barIndex, UIShopScreenNew::kTutorialTab);
    ASSERT_EQ(screen.uiChestButtons[4]->chestType, ChestTypeNew::Free);
    screen.uiChestButtons[4]->button->getComponent<engine::UIButton>()->onClick();
    stepSeconds(0.3f);
    ASSERT_EQ(controller->GetCurrentPopupName(), BoxPreviewPopupNew::kName);
    auto* preview =
        dynamic_cast<BoxPreviewPopupNew*>(controller->GetScreenFromCache(BoxPreviewPopupNew::kName));
    ASSERT_NE(preview, nullptr);
    // The preview has a chest button of its own, which must agree that the chest is ready.
    EXPECT_EQ(preview->chestButton->type, UIChestButtonNew::kFreeReady);
    // Opening the chest moves the tutorial from step 2 to 3. The free chest is then back on its
    // timer, so the cooldown is no longer over.
    preview->OnButtonClick();
    EXPECT_EQ(controller->GetCurrentPopupName(), "Box_Open");
    EXPECT_EQ(profile.tutorialStep(), 3);
    EXPECT_FALSE(ShopManagerNew::Instance().IsCoolingDownOver());
}

} // namespace
