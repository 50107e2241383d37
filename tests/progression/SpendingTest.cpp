/*
 * Buys tiers, chests, characters, hoverboards and consumables through the purchase handler and
 * checks what is charged, given, reported to missions and shown as a popup. The usual path is a
 * price set in a table, a balance set in the profile, one purchase call, then checks on the
 * balance and the buyer's counters. Balances are often chosen exactly at the price or one below
 * it, where a wrong comparison shows. The large SpendCoin aims keep those missions open, so that
 * their progress is the plain sum of coins spent.
 */
#include "engine/core/Log.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "progression/SpendingFixture.h"

namespace {

using C = CharactersNew::CharacterType;
using H = HelmetsBase::HelmType;
using P = PropTypeNew;

struct SpendingTest : SpendingFixture {};

TEST_F(SpendingTest, ATierAtExactlyItsPriceLeavesNoCoinsAndIsReported) {
    tables({{T::SpendCoin, 10000}, {T::HaveUpgrades, 5}, {T::Jump, 5}});
    // The first step costs 500, which is the whole balance: having exactly the price must be
    // enough.
    tieredRow(P::flypack);
    profile().amountOfCoins(500);
    int raised = 0;
    // The subscription is static while the callback refers to a local counter, so it is removed
    // again before the test ends; otherwise a later purchase would write to a dead variable.
    auto handle = PurchaseHandlerNew::AddOnUpgradePurchase([&] { ++raised; });
    handler().PurchaseUpgrade(P::flypack, false, buyer);
    PurchaseHandlerNew::RemoveOnUpgradePurchase(handle);
    EXPECT_EQ(profile().amountOfCoins(), 0);
    EXPECT_EQ(profile().GetCurrentTier(P::flypack), 1);
    EXPECT_EQ(buyer.successes, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(progress(0), 500);
    EXPECT_EQ(progress(1), 1);
    EXPECT_TRUE(popups().empty());
}

TEST_F(SpendingTest, AShortKeyChestPreparesTheShortagePopupAndChargesNothing) {
    // With 5 keys in hand, a price of 8 lacks 3 and takes the plural text, while 6 lacks 1 and
    // takes the singular one.
    struct Case {
        int price;
        LanguageKey text;
        const char* missing;
    } cases[] = {{8, LanguageKey::PURCHASE_KEYS_MULTIPLE_NO_INTERNET, "3"},
                 {6, LanguageKey::PURCHASE_KEYS_ONE_NO_INTERNET, "1"}};
    for (const Case& c : cases) {
        PrizeModel::DicChests[ChestTypeNew::Normal] =
            ChestNew{ChestTypeNew::Normal, UnlockTypeNew::key, c.price, {}, 0};
        profile().amountOfKeys(5);
        // A new buyer per case, so that one failure is expected each time rather than a running
        // total.
        RecordingBuyer b;
        handler().PurchaseChest(ChestTypeNew::Normal, b);
        EXPECT_EQ(b.failures, 1);
        EXPECT_EQ(profile().amountOfKeys(), 5);
        EXPECT_EQ(shortage().popupTitle, Strings::Get(LanguageKey::NOT_ENOUGH_KEYS));
        EXPECT_EQ(shortage().popupDescription, TextFormatNew::Arg0(Strings::Get(c.text), c.missing));
        EXPECT_FALSE(shortage().isCoins);
        EXPECT_TRUE(shortage().lastIsPopup);
        ASSERT_FALSE(popups().empty());
        EXPECT_EQ(popups().front(), InAppManagerNew::kShortagePopup);
    }
    // The comparison above formats its expected text the same way and would also hold if neither
    // side filled in the number. Looking for the digit of the last case, 1, rules that out.
    EXPECT_NE(shortage().popupDescription.find('1'), std::string::npos) << "the text is formatted";
}

TEST_F(SpendingTest, AMissionSkipLeavesItsOwnSlotOutOfTheSpendingReport) {
    tables({{T::SpendCoin, 10000}, {T::SpendCoin, 10000}, {T::SpendCoin, 10000}});
    // skiptask2 belongs to the middle slot, index 1. Its price of 300 is counted by slots 0 and 2,
    // but paying to skip a mission must not advance that same mission.
    consumableRow(P::skiptask2, 300);
    profile().amountOfCoins(1000);
    handler().PurchaseUpgrade(P::skiptask2, false, buyer);
    EXPECT_EQ(buyer.successes, 1);
    EXPECT_EQ(profile().amountOfCoins(), 700);
    EXPECT_EQ(progress(0), 300);
    EXPECT_EQ(progress(1), 0);
    EXPECT_EQ(progress(2), 300);
}

TEST_F(SpendingTest, AnOutfitUnlocksItselfWhileTheCharacterCountsAsOwned) {
    tables({{T::HaveCharacters, 5}, {T::SpendCoin, 100000}, {T::Jump, 5}});
    // The outfit costs 500 and the character 1000, so the balance goes 2000, 1500, 500 and the
    // spending mission ends at 1500.
    profile().amountOfCoins(2000);
    handler().PurchaseCharacter(C::WoodMan, 1, false, nullptr);
    EXPECT_TRUE(profile().IsThemeUnlockedForCharacter(C::WoodMan, 1));
    EXPECT_EQ(progress(0), 0) << "an outfit is no new character";
    EXPECT_EQ(profile().amountOfCoins(), 1500);
    int called = 0;
    // Theme 0 stands for the character itself, so this purchase moves the HaveCharacters mission,
    // unlike the outfit with theme 1 above.
    handler().PurchaseCharacter(C::FrogMan, 0, false, [&] { ++called; });
    EXPECT_TRUE(profile().IsCollectionComplete(C::FrogMan));
    EXPECT_EQ(progress(0), 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(profile().amountOfCoins(), 500);
    EXPECT_EQ(progress(1), 1500);
}

TEST_F(SpendingTest, CharactersNotSoldForCurrencyAreRefusedWithAWarning) {
    // Receives the results of character purchases through the handler's optional last argument.
    struct Manager : ICharacterPurchaseHandlerNew {
        void CharacterPurchaseSuccessful(C, int) override { ++ok; }
        void CharacterPurchaseFailure() override { ++failed; }
        int ok = 0, failed = 0;
    } manager;
    engine::LogCapture log;
    handler().PurchaseCharacter(C::MissCup, 0, false, nullptr, &manager);
    EXPECT_TRUE(log.contains("Cannot buy character with unlocktype: symbols"));
    // The price is 30 keys, so 29 fails with the shortage prepared and nothing taken, the second
    // failure after the one for the unlock type. Exactly 30 succeeds and leaves 0.
    profile().amountOfKeys(29);
    handler().PurchaseCharacter(C::TreeMan, 0, false, nullptr, &manager);
    EXPECT_EQ(manager.failed, 2);
    EXPECT_EQ(profile().amountOfKeys(), 29);
    EXPECT_EQ(shortage().popupTitle, Strings::Get(LanguageKey::NOT_ENOUGH_KEYS));
    profile().amountOfKeys(30);
    handler().PurchaseCharacter(C::TreeMan, 0, false, nullptr, &manager);
    EXPECT_EQ(manager.ok, 1);
    EXPECT_EQ(profile().amountOfKeys(), 0);
}

// An advertised character is given only after the character screen has counted its
// videos up to the price, never by the buy call alone.
TEST_F(SpendingTest, AnAdvertisedCharacterNeedsItsVideosWatched) {
    CharactersNew::Model ads;
    // For this unlock type the price is a number of videos: the purchase is refused with 0 and 1
    // watched and goes through with 2.
    ads.Price = 2;
    ads.unlockType = CharactersNew::UnlockTypeNew::ads;
    CharactersNew::characterData[C::SharkMan] = ads;
    handler().PurchaseCharacter(C::SharkMan, 0, false, nullptr);
    EXPECT_FALSE(profile().IsCollectionComplete(C::SharkMan));
    profile().AddAdsUnlockCharacter(C::SharkMan);
    handler().PurchaseCharacter(C::SharkMan, 0, false, nullptr);
    EXPECT_FALSE(profile().IsCollectionComplete(C::SharkMan));
    profile().AddAdsUnlockCharacter(C::SharkMan);
    int called = 0;
    handler().PurchaseCharacter(C::SharkMan, 0, false, [&] { ++called; });
    EXPECT_TRUE(profile().IsCollectionComplete(C::SharkMan));
    EXPECT_EQ(called, 1);
}

TEST_F(SpendingTest, AFreeHoverboardIsGivenByTheTrialBuyButRefusedByTheScreenBuy) {
    HelmetsBase::Helm free;
    free.unlockType = HelmetsBase::UnlockTypeNew::free;
    HelmetsBase::helmData[H::miami] = free;
    // The balance is there to show that the free hoverboard costs nothing.
    profile().amountOfCoins(100);
    std::vector<H> unlocked;
    profile().OnHelmUnlocked.subscribe([&](H h) { unlocked.push_back(h); });
    engine::LogCapture log;
    // The refusal must reach the buyer as a failure and leave the unlock event unraised;
    // PurchaseHelmet below then gives the same board.
    handler().PurchaseHelmetTheme(H::miami, buyer);
    EXPECT_TRUE(log.contains("Cannot buy helmet with unlocktype: free"));
    EXPECT_EQ(buyer.failures, 1);
    EXPECT_TRUE(unlocked.empty());
    handler().PurchaseHelmet(H::miami, buyer);
    EXPECT_EQ(buyer.successes, 1);
    EXPECT_EQ(unlocked, std::vector<H>{H::miami});
    EXPECT_EQ(profile().amountOfCoins(), 100);

    profile().amountOfKeys(10);
    // The same call does sell a board priced at 10 keys, so the refusal above comes from the
    // unlock type and not from the call itself.
    handler().PurchaseHelmetTheme(H::star, buyer);
    EXPECT_EQ(profile().amountOfKeys(), 0);
    EXPECT_EQ(unlocked.back(), H::star);
}

// A price of -1 (a tier past the top, a row without prices) must not sell: it would raise
// the tier past the table and pay the buyer a coin.
TEST_F(SpendingTest, ANegativePriceIsRefusedWithoutTheShortagePopup) {
    tieredRow(P::flypack);
    // The row has seven prices, indices 0 to 6. From tier 6 the next one would be index 7, which
    // does not exist, so the price comes out as -1.
    profile().upgradeTiers[P::flypack] = 6;
    UpgradesNew::upgrades[P::headstart500] = {};
    // Ten coins would pass a bare check of balance against -1, so the refusal cannot come from a
    // lack of money, and no shortage popup may appear.
    profile().amountOfCoins(10);
    engine::LogCapture log;
    handler().PurchaseUpgrade(P::flypack, false, buyer);
    handler().PurchaseUpgrade(P::headstart500, false, buyer);
    // No price row is set up for this kind in the test, the third way to arrive at a price of -1.
    handler().PurchaseUpgrade(P::superchest, false, buyer);
    EXPECT_EQ(buyer.failures, 3);
    EXPECT_EQ(buyer.successes, 0);
    EXPECT_EQ(profile().GetCurrentTier(P::flypack), 6);
    EXPECT_EQ(profile().amountOfCoins(), 10);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(log.contains("refuses the price -1"));
}

// The pack button shows the level-raised price of a hoverboard times the pack size, and
// that is what the pack costs.
TEST_F(SpendingTest, AHoverboardPackChargesThePriceItShows) {
    tables({{T::SpendCoin, 100000}, {T::Jump, 5}, {T::Roll, 5}});
    // Fills the list up to five sets with copies of the first, so that index 3, chosen below, is a
    // valid storyline set. The manager is reset to take up the longer list.
    TasksDataNew::LstSingleuseTask.resize(5, TasksDataNew::LstSingleuseTask.front());
    TasksManagerNew::ResetInstance();
    profile().InitCurrentTaskSet(3, 3, true);
    auto& row = consumableRow(P::helmet, 300);
    row.levelPriceMultiplyer = 10;
    // At this set a board costs 330 instead of the row's 300, which makes 990 for three.
    EXPECT_EQ(PurchaseHandlerNew::HelmetPackPrice(3), 3 * 330);
    // One coin short of 990, so the shortage text is the singular one with "1". Charging the
    // unraised 3 * 300 = 900 would let this purchase through.
    profile().amountOfCoins(989);
    handler().PurchaseHelmet(3, buyer);
    EXPECT_EQ(buyer.failures, 1);
    EXPECT_EQ(shortage().popupDescription,
              TextFormatNew::Arg0(Strings::Get(LanguageKey::PURCHASE_COINS_ONE_NO_INTERNET), "1"));
    profile().amountOfCoins(990);
    handler().PurchaseHelmet(3, buyer);
    EXPECT_EQ(buyer.successes, 1);
    EXPECT_EQ(profile().amountOfCoins(), 0);
    // Just one payment of 990 is counted: the refused attempt reported no spending.
    EXPECT_EQ(progress(0), 990);
}

TEST_F(SpendingTest, ConsumablesAndTheMysteryBoxCountWhatWasBought) {
    consumableRow(P::headstart2000, 100);
    consumableRow(P::chest, 50);
    // 150 covers the headstart at 100 and the box at 50 exactly, so the second box meets an empty
    // balance and fails with the coin shortage.
    profile().amountOfCoins(150);
    handler().PurchaseUpgrade(P::headstart2000, true, buyer);
    handler().PurchaseUpgrade(P::chest, true, buyer);
    EXPECT_EQ(profile().GetUpgradeAmount(P::headstart2000), 1);
    EXPECT_EQ(buyer.successes, 2);
    ASSERT_FALSE(popups().empty());
    EXPECT_EQ(popups().front(), PurchaseHandlerNew::kCelebrationPopup);
    handler().PurchaseUpgrade(P::chest, true, buyer);
    EXPECT_EQ(buyer.failures, 1);
    EXPECT_TRUE(shortage().isCoins);
    EXPECT_EQ(shortage().popupTitle, Strings::Get(LanguageKey::NOT_ENOUGH_COINS));
}

TEST_F(SpendingTest, TheReviveAsksForTheShortagePopupWithoutLookingAtTheBalance) {
    // 50 keys are far more than the 4 asked for, yet the popup is still queued and the keys stay
    // untouched: the caller decides whether the purchase is needed.
    profile().amountOfKeys(50);
    handler().PurchaseKeysIfNeeded(4);
    EXPECT_EQ(popups().front(), InAppManagerNew::kShortagePopup);
    EXPECT_TRUE(shortage().lastIsPopup);
    EXPECT_EQ(profile().amountOfKeys(), 50);
    InAppManagerNew::instance()->ForgetPopupData();
    EXPECT_FALSE(InAppManagerNew::instance()->GetPopupData()) << "the popup forgets it on hiding";
}

TEST_F(SpendingTest, WithoutAScreenControllerNoShortageDataIsKept) {
    engine.destroyImmediate(controller->gameObject());
    // destroyImmediate leaves the fixture's pointer dangling, so it is cleared at once.
    controller = nullptr;
    PrizeModel::DicChests[ChestTypeNew::Normal] =
        ChestNew{ChestTypeNew::Normal, UnlockTypeNew::coin, 5, {}, 0};
    profile().amountOfCoins(0);
    handler().PurchaseChest(ChestTypeNew::Normal, buyer);
    // The buyer still hears of the failure; only the popup and its data are left out.
    EXPECT_EQ(buyer.failures, 1);
    EXPECT_FALSE(InAppManagerNew::instance()->GetPopupData());
}

TEST_F(SpendingTest, TheInAppManagerIsOnePersistentObject) {
    InAppManagerNew* first = InAppManagerNew::instance();
    ASSERT_NE(first, nullptr);
    // A second component on another object must not take over: after a frame in which it can start
    // up, instance() still returns the first.
    auto& copy = engine.createObject("copy");
    copy.addComponent<InAppManagerNew>();
    engine.stepFrames(1, 1.0f / 60);
    EXPECT_EQ(InAppManagerNew::instance(), first);
    EXPECT_EQ(first->gameObject().name(), InAppManagerNew::kObjectName);
}

// A finished repeatable set calls up the celebration outside a run only; during a run the
// game-over screen shows what waits.
TEST_F(SpendingTest, ARepeatableSetCallsUpTheCelebrationOutsideARun) {
    std::vector<TaskNew> set = {{T::Jump, 5}, {T::Roll, 5}, {T::EarnCoin, 5}};
    // Indices 0 and 1 are the storyline and 2 is the lone repeatable set, which is followed by
    // itself, so finish(2) can be repeated.
    TasksDataNew::LstSingleuseTask.assign(2, set);
    TasksDataNew::LstRepeatableTask.assign(1, set);
    TasksManagerNew::ResetInstance();
    auto finish = [&](int current) {
        profile().InitCurrentTaskSet(current, 3, true);
        tasks().GetNewTaskSet();
    };
    finish(0);
    EXPECT_TRUE(popups().empty()) << "a storyline set has no chest";
    tasks().inRun(true);
    finish(2);
    EXPECT_TRUE(popups().empty()) << "not during a run";
    tasks().inRun(false);
    finish(2);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups().front(), UIScreenControllerNew::kCelebrationPopup);
    // Asking again while the celebration heads the queue must not add a second entry.
    finish(2);
    EXPECT_EQ(popups().size(), 1u) << "already at the head";
}

} // namespace
