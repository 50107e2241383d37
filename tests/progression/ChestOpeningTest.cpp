/*
 * Follows a chest from grant to payout: what is paid, which prizes are revealed and when, and
 * which button state lets a shop chest open. A grant comes first, from showRunChests or from a tap
 * in the preview, and OpenBoxPopupNew turns it into prizes and pays them when it is shown; shown
 * without a grant, it pays nothing. Progress and chest tables live in shared statics, so the
 * fixture resets them around a test. The finish panel's choice of anchors is checked on its own at
 * the end.
 */
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/BoxPreviewPopupNew.h"
#include "game/progression/ChestGrantNew.h"
#include "game/progression/OpenBoxPopupNew.h"
#include "game/progression/PrizeModel.h"
#include "game/progression/ProgressionResetNew.h"
#include "game/progression/ShopManagerNew.h"
#include "game/progression/UIFinishPanelNew.h"
#include "support/OffscreenRender.h"
#include "ui_framework/ScreenFixture.h"

#include <vector>

namespace {

// The shipped chest tables, with the run chest made of three one-prize pools paying 10,
// 20 and 30 coins, so that which pool a reveal took shows in the amount.
struct ChestOpeningTest : ScreenFixture {
    // Progress is reset first so that the coin balance starts at 0. The tables are loaded before
    // the run chest is replaced, as the test entry has to win over the shipped one.
    ChestOpeningTest() {
        ProgressionResetNew::Reset();
        PrizeModel::LoadFile();
        ChestNew run;
        run.type = ChestTypeNew::GameNew;
        run.entryCount = 3;
        for (int amount : {10, 20, 30}) {
            PrizeEntryPoolNew pool;
            // With a single entry in the pool, the prize drawn from it is not left to chance.
            pool.prizeEntries.push_back(PrizeEntryNew{amount, PrizeEntryTypeNew::Coin, amount, 1});
            run.PrizeEntryses.push_back(pool);
        }
        PrizeModel::DicChests[ChestTypeNew::GameNew] = run;
    }
    ~ChestOpeningTest() override {
        ProgressionResetNew::Reset();
        PrizeModel::Reset();
    }

    OpenBoxPopupNew* openPopup() {
        return dynamic_cast<OpenBoxPopupNew*>(controller->GetScreenFromCache(OpenBoxPopupNew::kName));
    }
    // The grant has to come before the push, since the popup takes up the pending grant when it is
    // shown. The popup stays in the controller's cache, so a test can go on reading it after it
    // closes.
    OpenBoxPopupNew& showRunChests(int mask) {
        EXPECT_TRUE(ChestGrantNew::GrantRunChests(mask));
        controller->PushPopup(OpenBoxPopupNew::kName);
        auto* popup = openPopup();
        EXPECT_NE(popup, nullptr) << "the popup loads from its template";
        return *popup;
    }
    // Reads min as the amount, which for the run chest is exactly 10, 20 or 30.
    static std::vector<int> amounts(const OpenBoxPopupNew& popup) {
        std::vector<int> out;
        for (const auto& prize : popup.RevealedPrizes()) {
            out.push_back(prize.min);
        }
        return out;
    }
    int coins() { return PlayerInfoNew::Instance().amountOfCoins(); }
};

TEST_F(ChestOpeningTest, RunChestsRevealThePoolsOfTheirPositions) {
    struct Case {
        int mask;
        std::vector<int> revealed;
    } cases[] = {
        {0b101, {10, 30}},   // the first and third chest of the run
        {0b10010, {20, 30}}, // a fifth chest has no pool of its own: the last one
        {1 << 31, {30}},     // the highest bit too
    };
    // Bit n stands for chest n of the run, counted from 0. 0b10010 has bits 1 and 4 set: bit 1
    // takes the pool of 20, while bit 4 lies past the three pools and takes the last, 30, so the
    // balance rises by 50.
    for (const Case& c : cases) {
        // Read afresh in each pass because the payouts add up: 0, then 40, then 90.
        const int before = coins();
        auto& popup = showRunChests(c.mask);
        EXPECT_EQ(amounts(popup), c.revealed) << c.mask;
        int sum = 0;
        for (int a : c.revealed) {
            sum += a;
        }
        EXPECT_EQ(coins(), before + sum) << "paid as soon as the popup shows";
        // openCount holds the cards still to be turned, so at first it equals the number of
        // prizes.
        EXPECT_EQ(popup.openCount, static_cast<int>(c.revealed.size()));
        ASSERT_TRUE(popup.finishPanel);
        int cards = 0;
        for (auto& card : popup.finishPanel->uiChestRewards) {
            cards += card->gameObject().activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(cards, static_cast<int>(c.revealed.size())) << "the kept panel holds one card a prize";
        controller->ClosePopup();
        stepSeconds(0.5f);
    }
    EXPECT_FALSE(ChestGrantNew::GrantRunChests(0)) << "a run without chests grants nothing";
}

TEST_F(ChestOpeningTest, PaysOncePerGrantNotPerShowing) {
    auto& popup = showRunChests(0b111);
    EXPECT_EQ(coins(), 60);
    // Closed before a card was revealed: the prizes stay paid.
    stepSeconds(0.2f);
    // The first automatic reveal comes at about 0.95 s, so none has started after 0.2 s.
    EXPECT_EQ(popup.RevealsStarted(), 0);
    controller->ClosePopup();
    stepSeconds(0.5f);
    EXPECT_EQ(coins(), 60);
    // Shown again without a new grant (a popup closed over it, a second push): nothing.
    controller->PushPopup(OpenBoxPopupNew::kName);
    // Three seconds is long enough for reveals to start if the popup still held prizes.
    stepSeconds(3);
    EXPECT_EQ(coins(), 60);
    EXPECT_TRUE(popup.RevealedPrizes().empty());
    ASSERT_TRUE(popup.closeButton);
    EXPECT_TRUE(popup.closeButton->gameObject().activeSelf()) << "only the way out is offered";
    popup.closeButton->onClick();
    stepSeconds(0.5f);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

TEST_F(ChestOpeningTest, RevealsFollowTheChestsLandingThenComeApart) {
    auto& popup = showRunChests(0b111);
    std::vector<float> starts;
    int seen = 0;
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        engine.step(kDt);
        // Start times are found by watching the counter frame by frame. Two reveals starting in
        // the same frame would add one entry, so the size check below catches that as well.
        if (popup.RevealsStarted() > seen) {
            seen = popup.RevealsStarted();
            starts.push_back(static_cast<float>(frame) * kDt);
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    // The appear clip lasts 1 s: 0.8 of it, then 0.15 s, then one reveal every 1.2 s.
    EXPECT_NEAR(starts[0], 0.95f, 2.5f * kDt);
    EXPECT_NEAR(starts[1] - starts[0], 1.2f, 2.5f * kDt);
    EXPECT_NEAR(starts[2] - starts[1], 1.2f, 2.5f * kDt);
    EXPECT_EQ(popup.openCount, 0);
    ASSERT_TRUE(popup.closeButton && popup.tapLabel);
    EXPECT_TRUE(popup.closeButton->gameObject().activeSelf());
    EXPECT_NEAR(popup.tapLabel->alpha(), 1.0f, 1e-4f);
    ASSERT_TRUE(popup.reward && popup.reward->numberLabel);
    EXPECT_EQ(popup.reward->numberLabel->text(), "30") << "the last card shows the last prize";
    EXPECT_TRUE(controller->PopupQueue().size() == 1);
    EXPECT_TRUE(popup.OnMainKey()) << "Return collects once every card is shown";
    stepSeconds(0.5f);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

TEST_F(ChestOpeningTest, ReturnOpensTheNextCardBeforeTheAutomaticOpener) {
    auto& popup = showRunChests(0b11);
    // Well before the automatic opener's 0.95 s, so the fall of openCount from 2 to 1 comes from
    // the key alone.
    stepSeconds(0.1f);
    EXPECT_TRUE(popup.OnMainKey());
    EXPECT_EQ(popup.openCount, 1);
    EXPECT_FALSE(popup.OnMainKey()) << "a running reveal is not interrupted";
    EXPECT_EQ(popup.openCount, 1);
}

// The shop's chests through the preview: the kind's button state decides what a tap does.
struct ChestPreviewTest : ChestOpeningTest {
    // The kind is set before the push so that the preview opens for the right chest. One frame
    // then passes before a test looks at the button.
    BoxPreviewPopupNew& preview(ChestTypeNew kind) {
        ShopManagerNew::Instance().curChestType = kind;
        controller->PushPopup(BoxPreviewPopupNew::kName);
        auto* popup =
            dynamic_cast<BoxPreviewPopupNew*>(controller->GetScreenFromCache(BoxPreviewPopupNew::kName));
        EXPECT_NE(popup, nullptr);
        engine.step(kDt);
        return *popup;
    }
};

TEST_F(ChestPreviewTest, TheFreeChestCountsDownThenOpensAndStartsOver) {
    auto& shop = ShopManagerNew::Instance();
    shop.SetNewTime();
    auto& popup = preview(ChestTypeNew::Free);
    ASSERT_TRUE(popup.chestButton && popup.chestButton->timeLabel);
    EXPECT_EQ(popup.chestButton->type, UIChestButtonNew::kFreeCooling);
    const std::string shown = popup.chestButton->timeLabel->text();
    // rfind from position 0 tests for a prefix. Both the full three hours and a time within the
    // minute below are accepted, depending on whether a second has already ticked off.
    EXPECT_TRUE(shown.rfind("02:59:", 0) == 0 || shown == "03:00:00") << shown;
    popup.OnButtonClick();
    EXPECT_FALSE(ChestGrantNew::Pending()) << "a cooling chest opens nothing";

    shop.ForceCoolingDownOver();
    // Gives the popup a frame to pick up the new state before the button is read and tapped.
    engine.step(kDt);
    EXPECT_EQ(popup.chestButton->type, UIChestButtonNew::kFreeReady);
    EXPECT_EQ(popup.chestButton->timeLabel->text(), "");
    popup.OnButtonClick();
    EXPECT_EQ(controller->GetCurrentPopupName(), OpenBoxPopupNew::kName);
    EXPECT_FALSE(shop.IsCoolingDownOver()) << "three hours start again";
    auto* open = openPopup();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->chestType, ChestTypeNew::Free);
    EXPECT_FALSE(open->RevealedPrizes().empty());
}

TEST_F(ChestPreviewTest, BuyingChargesOnceAndOpensWhileAShortBalanceOpensNothing) {
    const ChestNew* normal = PrizeModel::GetChest(ChestTypeNew::Normal);
    ASSERT_NE(normal, nullptr);
    // A price of 0 would make the short-balance half meaningless, as an empty purse would then be
    // enough.
    ASSERT_GT(normal->price, 0);
    auto& popup = preview(ChestTypeNew::Normal);
    EXPECT_EQ(popup.chestButton->type, UIChestButtonNew::kBuy);
    EXPECT_EQ(popup.chestButton->priceLabel->text(), std::to_string(normal->price));

    popup.OnButtonClick();
    EXPECT_FALSE(ChestGrantNew::Pending());
    EXPECT_NE(controller->GetCurrentPopupName(), OpenBoxPopupNew::kName) << "short of coins";
    EXPECT_FALSE(popup.PurchaseInProgress());

    // Closes the whole queue, as the refused tap may have put another popup over the preview.
    controller->CloseAllPopups();
    stepSeconds(0.5f);
    // Exactly the price, so the charge brings the balance to 0 and what is left at the end is
    // prize money. If the price were 100 and the coin prizes 40, the sum would be 100 - 100 + 40 =
    // 40; a second charge or payout would show.
    PlayerInfoNew::Instance().AddCoins(normal->price);
    auto& again = preview(ChestTypeNew::Normal);
    again.OnButtonClick();
    EXPECT_EQ(controller->GetCurrentPopupName(), OpenBoxPopupNew::kName);
    auto* open = openPopup();
    ASSERT_NE(open, nullptr);
    int won = 0;
    for (const auto& prize : open->RevealedPrizes()) {
        // For other prize types min is not an amount of coins, so they add 0.
        won += prize.itemType == PrizeEntryTypeNew::Coin ? prize.min : 0;
    }
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), won) << "the price charged, the coin prizes paid";
}

TEST_F(ChestPreviewTest, AVideoChestOnlyLogs) {
    auto& popup = preview(ChestTypeNew::View);
    // Either video state is accepted here; in both, the tap must leave the preview on top with no
    // grant waiting.
    EXPECT_TRUE(popup.chestButton->type == UIChestButtonNew::kVideo ||
                popup.chestButton->type == UIChestButtonNew::kVideoPlain);
    popup.OnButtonClick();
    EXPECT_FALSE(ChestGrantNew::Pending());
    EXPECT_EQ(controller->GetCurrentPopupName(), BoxPreviewPopupNew::kName);
}

TEST_F(ChestPreviewTest, ShowsTheRangesAndOneCardPerFeature) {
    auto& popup = preview(ChestTypeNew::Gold);
    const ChestTemplateNew* look = PrizeModel::GetChestTemplate(ChestTypeNew::Gold);
    ASSERT_NE(look, nullptr);
    const std::string range = std::to_string(look->one.min) + "-" + std::to_string(look->one.max);
    EXPECT_EQ(popup.oneLabel->text(), range);
    EXPECT_EQ(popup.twoLabel->text(), range);
    int shown = 0;
    // Counting only active children lets spare cards stay hidden under the parent.
    for (auto& child : popup.featureParent->children()) {
        shown += child->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, static_cast<int>(look->features.size()));
}

// Drawn for real; RUNNER_SHOT_DIR keeps the pictures for a look.
struct ChestOnScreenTest : ChestPreviewTest, ::testing::WithParamInterface<std::pair<int, int>> {
    ~ChestOnScreenTest() override { engine::Screen::setSize(720, 1280); }
    void shoot(engine::RenderSystem* render, const std::string& name) {
        EXPECT_TRUE(test_support::keepScreenshot(*render, name));
    }
};

TEST_P(ChestOnScreenTest, Draws) {
    auto [w, h] = GetParam();
    std::string error;
    auto* render = test_support::addOffscreenRender(engine, w, h, error);
    // Without an off-screen context there is nothing to draw on, so the test is skipped, not
    // failed.
    if (!render) {
        GTEST_SKIP() << "no off-screen GL context: " << error;
    }
    PlayerInfoNew::Instance().AddCoins(5000);
    preview(ChestTypeNew::Gold);
    stepSeconds(0.5f);
    shoot(render, "BoxPreviewPopup");
    controller->CloseAllPopups();
    stepSeconds(0.5f);
    showRunChests(0b111);
    // 1.6 s falls between the first reveal at about 0.95 s and the second at about 2.15 s, so the
    // picture catches the opening part-way.
    stepSeconds(1.6f);
    shoot(render, "Box_Open");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndLandscape, ChestOnScreenTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}));

} // namespace

namespace {

TEST(FinishPanelTest, AnchorsByTheNumberOfPrizes) {
    struct Case {
        int count;
        std::vector<int> anchors;
    } cases[] = {{1, {4}}, {2, {3, 5}}, {3, {0, 1, 2}}, {5, {0, 1, 2, 3, 5}}};
    // Five prizes use the anchors of three and then those of two: 0, 1, 2 followed by 3, 5. A
    // single prize takes 4. AnchorFor is called without a panel object, so this test needs no
    // screen fixture.
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int j = 0; j < c.count; ++j) {
            got.push_back(UIFinishPanelNew::AnchorFor(j, c.count));
        }
        EXPECT_EQ(got, c.anchors) << c.count;
    }
}

} // namespace
