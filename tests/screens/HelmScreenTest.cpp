/*
 * Walks the hoverboard screen as a player would: open() shows it, swipes move the scroll, and the
 * one select button wears, buys or refuses the board in the middle. What a board costs and needs
 * comes from the HelmetsBase table, how it looks from the catalogue prefab, and what the player
 * owns from PlayerInfoNew, so tests set the profile before opening the screen. The screen updates
 * its button when it regains focus, which is why many checks follow a short step. Catalogue,
 * popup, counter and outfit button are also tested on their own.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/HelmetsNew.h"
#include "game/core/OverlayIndexNew.h"
#include "game/core/PropTypeNew.h"
#include "game/progression/InAppManagerNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/screens/HelmScreenNew.h"
#include "game/screens/HelmetModelPreviewFactoryNew.h"
#include "game/screens/HelmetPopupNew.h"
#include "game/screens/HelmetSelectButtonNew.h"
#include "game/screens/HelmetThemeButtonNew.h"
#include "game/screens/UIHelmetUpdateLabelNew.h"
#include "game/track/HelmetManagerNew.h"
#include "game/track/HelmetNew.h"
#include "game/ui_framework/UIButtonChangeScreen.h"
#include "support/StubPopups.h"
#include "ui_framework/ScreenFixture.h"

#include <algorithm>

namespace {

using Kind = HelmetsBase::HelmType;
using State = HelmetSelectButtonNew::State;
// Direction codes as OnHandleDir() takes them. A swipe to the left brings the next board, one to
// the right the one before.
constexpr int kSwipeLeft = 2;
constexpr int kSwipeRight = 3;

// The shipped hoverboard screen and popup under a screen controller, with the shipped board
// table and the menu scene's board catalogue, for a fresh player (the plain board, level 1).
struct HelmScreenTest : ScreenFixture {
    // The singletons are cleared before the prefab is instantiated, because the catalogue
    // registers itself as the factory's instance and hands its settings on to HelmetNew.
    HelmScreenTest() {
        HelmetsBase::Reset();
        EXPECT_TRUE(HelmetsBase::Load());
        HelmetManagerNew::ResetInstance();
        HelmetNew::ResetInstance();
        PurchaseHandlerNew::ResetInstance();
        HelmetModelPreviewFactoryNew::ResetForTests();
        catalogue = engine.instantiate("prefabs/helmets/HelmetModelPreviewFactory");
        EXPECT_NE(catalogue, nullptr);
        profile().tutorialStep(3);
    }
    // Clears the same static state again, so that boards and settings changed by one test do not
    // reach the next.
    ~HelmScreenTest() override {
        HelmetModelPreviewFactoryNew::ResetForTests();
        PurchaseHandlerNew::ResetInstance();
        HelmetNew::ResetInstance();
        HelmetManagerNew::ResetInstance();
        HelmetsBase::Reset();
    }
    static PlayerInfoNew& profile() { return PlayerInfoNew::Instance(); }
    // The component on the prefab itself; tests edit its lists to change what the screen will
    // offer.
    HelmetModelPreviewFactoryNew& factory() {
        return *catalogue->getComponent<HelmetModelPreviewFactoryNew>();
    }

    HelmScreenNew& open() {
        controller->SwitchScreen(HelmScreenNew::kName);
        // Gives the switch and the scroll time to settle, so a test starts with a board centred.
        stepSeconds(1.0f);
        auto* screen = dynamic_cast<HelmScreenNew*>(controller->GetScreenFromCache(HelmScreenNew::kName));
        EXPECT_NE(screen, nullptr) << "the screen loads from its template";
        return *screen;
    }
    void swipe(HelmScreenNew& screen, int direction) {
        // Goes straight to the handler, past the input system. The second that follows lets the
        // scroll come to rest before the centred board is read.
        screen.OnHandleDir(direction);
        stepSeconds(1.0f);
    }
    // Relies on the boards lying in the scroll in the order of their kinds, so comparing two kinds
    // tells which way to swipe. Six boards need at most five swipes; the guard of 8 ends the loop
    // if the scroll does not move.
    void showBoard(HelmScreenNew& screen, Kind kind) {
        for (int guard = 0; guard < 8 && screen.currentHelmShown() != kind; ++guard) {
            swipe(screen, screen.currentHelmShown() < kind ? kSwipeLeft : kSwipeRight);
        }
        ASSERT_EQ(screen.currentHelmShown(), kind);
    }
    // Runs the button's handler even if its hit rect is off, so a refusal has to come from the
    // handler.
    static void click(engine::GameObject& object) {
        auto* button = object.getComponent<engine::UIButton>();
        ASSERT_NE(button, nullptr) << object.name();
        button->onClick();
    }
    static std::string text(const engine::Ref<engine::UILabel>& label) {
        // A missing label gives a text that no test expects, so the comparison fails with a
        // readable message.
        return label ? label->text() : "<none>";
    }

    engine::GameObject* catalogue = nullptr;
};

TEST_F(HelmScreenTest, ListsTheOfferedBoardsAndOpensOnTheEquippedOne) {
    profile().UnlockHelmet(Kind::snowhelm);
    // Worn before the screen opens, so the screen has to start on index 2 and not on its first
    // cell.
    profile().currentHelmet(Kind::snowhelm);
    auto& screen = open();
    // The two hidden boards (the unset kind and the star board) are not offered.
    ASSERT_EQ(screen.cells().size(), 6u);
    ASSERT_EQ(screen.boards().size(), 6u);
    // Cells are named by a three-digit index and the kind, holders by the same index and the
    // board's own id; the numbers follow the position in the list.
    EXPECT_EQ(screen.cells()[1]->gameObject().name(), "001bouncer");
    EXPECT_EQ(screen.boards()[2].helmRoot->name(), "002HOVERBOARDS_ENERGY");
    EXPECT_EQ(screen.boards()[2].helmRoot->parent(), screen.scrollAnchor.get());
    EXPECT_EQ(screen.boards()[2].helmRoot->layer(), HelmScreenNew::kPreviewLayer);
    EXPECT_EQ(screen.currentHelmShown(), Kind::snowhelm) << "the third cell is centred at once";
    EXPECT_EQ(text(screen.nameLabel), "Energy");
    EXPECT_TRUE(screen.skill1Go->activeSelf()) << "the Energy board pulls in coins";
    EXPECT_EQ(text(screen.skill1Label), "Pulls in coins like a magnet");
    EXPECT_FALSE(screen.skill2Go->activeSelf());
    auto* card = screen.cells()[2]->gameObject().findPath("Icon")->getComponent<engine::UISprite>();
    EXPECT_EQ(card->spriteName(), "board_Energy");
    auto& button = *screen.selectBtn;
    EXPECT_EQ(button.activeState, State::select);
    // In the select state 0 means that the board is already worn and 1 that it can be chosen.
    // Worn, the button says "Selected" and takes no taps, as its hit rect is off.
    EXPECT_EQ(button.selectInt, 0);
    EXPECT_EQ(text(button.selectLabel), "Selected");
    EXPECT_EQ(button.fillSprite->spriteName(), "character_blueBtn");
    EXPECT_FALSE(button.gameObject().getComponent<engine::UIHitRect>()->enabled());
    EXPECT_EQ(screen.mainButton.get(), &button.gameObject());
    EXPECT_NE(screen.backButton.get(), nullptr);
}

TEST_F(HelmScreenTest, SwipesWalkTheScrollAndStopAtItsEnds) {
    auto& screen = open();
    // The fresh player wears the plain board at index 0, so this swipe has nowhere to go.
    swipe(screen, kSwipeRight);
    EXPECT_EQ(screen.currentHelmShown(), Kind::normal) << "nothing lies before the first";
    swipe(screen, kSwipeLeft);
    EXPECT_EQ(screen.currentHelmShown(), Kind::bouncer);
    EXPECT_EQ(text(screen.nameLabel), "Freestyler");
    showBoard(screen, Kind::rome);
    swipe(screen, kSwipeLeft);
    EXPECT_EQ(screen.currentHelmShown(), Kind::rome) << "nothing lies after the last";
    EXPECT_TRUE(screen.skill2Go->activeSelf()) << "Liberty doubles the multiplier";
    EXPECT_EQ(text(screen.skill2Label), "Doubles your score multiplier");
    EXPECT_FALSE(screen.skill1Go->activeSelf());
}

TEST_F(HelmScreenTest, SelectingAnOwnedBoardEquipsItForTheRun) {
    profile().UnlockHelmet(Kind::monster);
    auto& screen = open();
    showBoard(screen, Kind::monster);
    auto& button = *screen.selectBtn;
    ASSERT_EQ(button.activeState, State::select);
    EXPECT_EQ(button.selectInt, 1);
    EXPECT_EQ(text(button.selectLabel), "Select");
    EXPECT_TRUE(button.gameObject().getComponent<engine::UIHitRect>()->enabled());
    click(button.gameObject());
    EXPECT_EQ(profile().currentHelmet(), Kind::monster);
    EXPECT_EQ(text(button.selectLabel), "Selected");
    // The catalogue answers with the board the profile now holds, before any frame has passed.
    EXPECT_EQ(factory().GetHelmet().path(), "prefabs/helmets/boards/Monster");
    // The run's template and the check marks are looked at after a short step, not straight after
    // the click.
    stepSeconds(0.1f);
    EXPECT_EQ(HelmetNew::Instance().boardTemplate, "prefabs/helmets/boards/Monster") << "the run rides it";
    // The check has to leave cell 0, the plain board, as well as arrive at cell 4.
    EXPECT_TRUE(screen.cells()[4]->gameObject().findPath("Check")->activeSelf());
    EXPECT_FALSE(screen.cells()[0]->gameObject().findPath("Check")->activeSelf());
}

// One board to buy, the wallet it is paid from and the price that the shipped table should give.
struct Purchase {
    Kind kind;
    HelmetsBase::UnlockTypeNew currency;
    int price;
};

struct HelmPurchaseTest : HelmScreenTest, ::testing::WithParamInterface<Purchase> {};

TEST_P(HelmPurchaseTest, BuyingUnlocksTheBoardOnceThenItCanBeSelected) {
    const Purchase& buy = GetParam();
    // Level and both balances are enough for either row, so the button starts in the buy state.
    // Filling both wallets shows that only the right one is charged.
    profile().AmountOfLevel(12);
    profile().amountOfCoins(15000);
    profile().amountOfKeys(40);
    auto& screen = open();
    showBoard(screen, buy.kind);
    auto& button = *screen.selectBtn;
    ASSERT_EQ(button.activeState, State::buy);
    // A label in spite of its name: it holds the price as text.
    EXPECT_EQ(text(button.buypriceSprite), std::to_string(buy.price));
    const bool coins = buy.currency == HelmetsBase::UnlockTypeNew::coins;
    // Just one of the two currency icons may show beside the price.
    EXPECT_EQ(button.buycoinSprite->gameObject().activeSelf(), coins);
    EXPECT_EQ(button.buykeySprite->gameObject().activeSelf(), !coins);
    click(button.gameObject());
    click(button.gameObject()); // a second tap before the screen refreshes pays nothing
    // For the bouncer 3000 coins are left and the 40 keys stay; for the miami 10 keys are left and
    // the 15000 coins stay.
    EXPECT_EQ(profile().amountOfCoins(), coins ? 15000 - buy.price : 15000);
    EXPECT_EQ(profile().amountOfKeys(), coins ? 40 : 40 - buy.price);
    EXPECT_TRUE(HelmetManagerNew::Instance().isHelmetUnlocked(buy.kind));
    // The flag is raised during a purchase and has to be down again afterwards, or the button
    // would turn away the next one.
    EXPECT_FALSE(button._purchaseInProgress);
    ASSERT_FALSE(profile().pendingRewards().empty()) << "the unlock waits for its celebration";
    EXPECT_EQ(profile().currentHelmet(), Kind::normal) << "buying does not equip";
    // Until the celebration is over the button keeps its buy state. The steps after it give the
    // screen time to take the focus and offer the board for selection.
    finishCelebration();
    stepSeconds(0.2f);
    EXPECT_EQ(button.activeState, State::select) << "the screen regains focus after the celebration";
    EXPECT_EQ(text(button.selectLabel), "Select");
    click(button.gameObject());
    EXPECT_EQ(profile().currentHelmet(), buy.kind);
}

INSTANTIATE_TEST_SUITE_P(Currencies, HelmPurchaseTest,
                         ::testing::Values(Purchase{Kind::bouncer, HelmetsBase::UnlockTypeNew::coins, 12000},
                                           Purchase{Kind::miami, HelmetsBase::UnlockTypeNew::keys, 30}),
                         [](const ::testing::TestParamInfo<Purchase>& row) {
                             // The kind's name ends the test's name, so a failing row can be told
                             // by its board.
                             return std::string(HelmetsBase::HelmTypeName(row.param.kind));
                         });

TEST_F(HelmScreenTest, BuyingShortOfCoinsOpensTheShortagePopupAndChangesNothing) {
    StubPopups stubs({InAppManagerNew::kShortagePopup});
    // The level is high enough for this board, so the coins alone are short: 100 against 12000.
    profile().AmountOfLevel(5);
    profile().amountOfCoins(100);
    auto& screen = open();
    showBoard(screen, Kind::bouncer);
    click(screen.selectBtn->gameObject());
    EXPECT_TRUE(controller->IsPopupAlreadyQueued(InAppManagerNew::kShortagePopup));
    // The popup is queued within the click, but the boards and their models are checked a moment
    // later, after the screen has had frames to react.
    stepSeconds(0.1f);
    EXPECT_FALSE(screen.scrollAnchor->activeSelf()) << "the boards step aside for a popup";
    EXPECT_FALSE(screen.modelsEnabled());
    EXPECT_EQ(profile().amountOfCoins(), 100);
    EXPECT_FALSE(HelmetManagerNew::Instance().isHelmetUnlocked(Kind::bouncer));
    EXPECT_FALSE(screen.selectBtn->_purchaseInProgress) << "a refused purchase lets the next one through";
    EXPECT_EQ(screen.selectBtn->activeState, State::buy);
    controller->CloseAllPopups();
    stepSeconds(0.1f);
    EXPECT_TRUE(screen.scrollAnchor->activeSelf());
    EXPECT_TRUE(screen.modelsEnabled());
}

TEST_F(HelmScreenTest, ABoardAboveThePlayersLevelShowsTheLevelItNeeds) {
    // One below the level 10 that the board asks for, which tests the edge of the rule.
    profile().AmountOfLevel(9);
    profile().amountOfKeys(500);
    auto& screen = open();
    showBoard(screen, Kind::rome);
    auto& button = *screen.selectBtn;
    EXPECT_EQ(button.activeState, State::level);
    EXPECT_EQ(text(button.levelLabel), "Unlocks at level 10");
    EXPECT_EQ(button.fillSprite->spriteName(), "character_grayBtn");
    EXPECT_TRUE(button.level->activeSelf());
    EXPECT_FALSE(button.buyGo->activeSelf());
    EXPECT_FALSE(button.select->activeSelf());
    EXPECT_TRUE(screen.cells()[5]->gameObject().findPath("Lock")->activeSelf());
    // click() goes past the hit rect, so this shows that the button's own handler refuses a locked
    // board.
    click(button.gameObject());
    EXPECT_EQ(profile().amountOfKeys(), 500) << "a level-locked board cannot be bought";
    EXPECT_FALSE(HelmetManagerNew::Instance().isHelmetUnlocked(Kind::rome));
}

TEST_F(HelmScreenTest, ABoardWithoutPresentationDataIsLeftOutAndTheRestCloseUp) {
    auto& setups = factory().helmets;
    setups.erase(std::remove_if(setups.begin(), setups.end(),
                                [](const HelmetModelMenuData& setup) { return setup.name == "Energy"; }),
                 setups.end());
    // The lookup maps are built from the list, so they have to be built again after the erase and
    // before the screen reads them.
    ASSERT_TRUE(factory().BuildMaps());
    auto& screen = open();
    ASSERT_EQ(screen.cells().size(), 5u);
    for (std::size_t i = 0; i < screen.cells().size(); ++i) {
        // Indices stay without a gap. The miami, fourth of six, moves from 3 to 2, and its cell's
        // name moves with it.
        EXPECT_EQ(screen.cells()[i]->index, static_cast<int>(i));
    }
    EXPECT_EQ(screen.boards()[2].type, Kind::miami);
    EXPECT_EQ(screen.cells()[2]->gameObject().name(), "002miami");
    swipe(screen, kSwipeLeft);
    // Two swipes from index 0 reach index 2; with the Energy board in place they would have
    // stopped there.
    swipe(screen, kSwipeLeft);
    EXPECT_EQ(screen.currentHelmShown(), Kind::miami) << "the swipe steps over the missing board";
}

TEST_F(HelmScreenTest, ThePopupTellsWhatABoardDoesAndCountsThePlayersBoards) {
    profile().amountOfCoins(1234);
    profile().amountOfKeys(7);
    // Read from the profile and not written as a number, so the test does not depend on how many
    // boards a fresh player starts with.
    const int boards = profile().GetUpgradeAmount(PropTypeNew::helmet);
    auto& screen = open();
    screen.gameObject().findPath("Info_Button")->getComponent<UIButtonChangeScreen>()->onClick();
    stepSeconds(0.5f);
    ASSERT_EQ(controller->GetCurrentPopupName(), HelmetPopupNew::kName);
    auto* popup = dynamic_cast<HelmetPopupNew*>(controller->GetTopPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup->popupTitle), "Hoverboard");
    EXPECT_EQ(text(popup->helmetDescription1), "Double-tap while running to ride a hoverboard.");
    EXPECT_EQ(text(popup->helmetDescription2), "It saves you from one crash and lasts 30 seconds.");
    EXPECT_EQ(text(popup->getLbl), "Get 3");
    EXPECT_EQ(text(popup->coinsLabel), "1234");
    EXPECT_EQ(text(popup->gemsLabel), "7");
    EXPECT_EQ(text(popup->helmetAmountLabel), std::to_string(boards));
    EXPECT_FALSE(screen.scrollAnchor->activeSelf());
    // No step follows: the label has to change with the profile's own notice, while the popup is
    // open.
    profile().amountOfCoins(99);
    EXPECT_EQ(text(popup->coinsLabel), "99") << "the popup follows the wallet";
    ASSERT_NE(popup->mainButton.get(), nullptr);
    ASSERT_NE(popup->backButton.get(), nullptr);
    // The popup's back button closes it through the same component that opened it, and the boards
    // must then return.
    popup->backButton->getComponent<UIButtonChangeScreen>()->onClick();
    stepSeconds(0.5f);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    EXPECT_TRUE(screen.scrollAnchor->activeSelf());
}

TEST_F(HelmScreenTest, TheCounterCountsGainsUpOneByOneAndShowsLossesAtOnce) {
    const int start = profile().GetUpgradeAmount(PropTypeNew::helmet);
    auto& screen = open();
    auto* counter = screen.gameObject().findPath("Owned")->getComponent<UIHelmetUpdateLabelNew>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(text(counter->amountLabel), std::to_string(start));
    profile().IncreaseUpgradeAmount(PropTypeNew::helmet, 2);
    // The first of the two gains shows within the call itself; the second waits for the counter's
    // coroutine.
    EXPECT_EQ(text(counter->amountLabel), std::to_string(start + 1));
    EXPECT_TRUE(counter->blinkSprite->gameObject().activeSelf()) << "each step flashes";
    EXPECT_NE(counter->gameObject().findPath("PlusOneLabel"), nullptr) << "and floats a +1";
    // Checked at 0.3 s, when the first flash is over and the second step has not begun. By 0.5 s
    // the second has been counted, so the gap between steps lies between the two.
    stepSeconds(0.3f);
    EXPECT_FALSE(counter->blinkSprite->gameObject().activeSelf()) << "a flash lasts a quarter second";
    stepSeconds(0.2f);
    EXPECT_EQ(text(counter->amountLabel), std::to_string(start + 2));
    // Leaves the coroutine time to find nothing more to count and end, so the losses below start
    // from a resting counter.
    stepSeconds(0.5f);
    EXPECT_FALSE(counter->_countUpCoroutineRunning);
    // Three used from start + 2 leaves start - 1, and no frame is stepped before the check.
    for (int i = 0; i < 3; ++i) {
        profile().UseUpgrade(PropTypeNew::helmet);
    }
    EXPECT_EQ(text(counter->amountLabel), std::to_string(start - 1)) << "a loss shows at once";
}

TEST_F(HelmScreenTest, TheCatalogueAnswersByIndexAndKindAndRefusesAKindTwice) {
    auto& catalogueFactory = factory();
    EXPECT_EQ(HelmetModelPreviewFactoryNew::Instance(), &catalogueFactory);
    // The valid indices run from 0 to count - 1, so the two calls below test one step outside each
    // end; they give an empty result.
    const int count = static_cast<int>(catalogueFactory.HelmetSelector.size());
    EXPECT_FALSE(catalogueFactory.GetHelmetSelection(-1));
    EXPECT_FALSE(catalogueFactory.GetHelmetSelection(count));
    ASSERT_TRUE(catalogueFactory.GetHelmetSelection(0));
    EXPECT_EQ(catalogueFactory.GetHelmetSelection(Kind::miami)->helmetPrefab.path(),
              "prefabs/helmets/boards/Miami");
    // Without an argument the board comes from the profile, here the plain one of a fresh player.
    EXPECT_EQ(catalogueFactory.GetHelmet().path(), "prefabs/helmets/boards/Hoverboard");
    // The catalogue's tuning values have already been passed on to the run's HelmetNew, so the two
    // have to agree.
    EXPECT_FLOAT_EQ(HelmetNew::Instance().RemoveObstaclesDistance, catalogueFactory.RemoveObstaclesDistance);
    EXPECT_FLOAT_EQ(HelmetNew::Instance().pullSpeed, catalogueFactory.pullSpeed);
    auto& holder = engine.createObject("Mount");
    // Liberty is the setup name of the rome board. With it gone the kind still resolves to a model
    // but has no presentation data.
    catalogueFactory.name2setup.erase("Liberty");
    catalogueFactory.ChangeHelmet(Kind::rome, &holder, nullptr, false);
    EXPECT_TRUE(holder.children().empty()) << "a model without presentation data leaves the mount alone";
    catalogueFactory.ChangeHelmet(Kind::miami, &holder, nullptr, false);
    catalogueFactory.ChangeHelmet(Kind::miami, &holder, nullptr, false);
    // The children are counted after a frame, once the replaced board has left the mount.
    engine.step(kDt);
    ASSERT_EQ(holder.children().size(), 1u) << "a new board replaces the one in the mount";
    // The new board takes the name of the object that it is mounted on.
    EXPECT_EQ(holder.children().front()->name(), "Mount");
    // The first entry is added again, so one kind appears twice and building the maps has to
    // report failure.
    catalogueFactory.HelmetSelector.push_back(catalogueFactory.HelmetSelector.front());
    EXPECT_FALSE(catalogueFactory.BuildMaps());
}

TEST_F(HelmScreenTest, AnOutfitButtonIgnoresAStateItDoesNotKnow) {
    auto& object = engine.createObject("Outfit", root);
    auto& selected = engine.createObject("Selected", &object);
    auto& owned = engine.createObject("Owned", &object);
    auto& button = object.addComponent<HelmetThemeButtonNew>();
    button.selectedSprite = engine::Ref<engine::GameObject>(&selected);
    button.ownedSprite = engine::Ref<engine::GameObject>(&owned);
    // Put into a known state first: only then does the unknown 3 show that both sprites stay as
    // they were.
    button.SetButtonState(HelmetThemeButtonNew::kSelected);
    button.SetButtonState(3);
    EXPECT_TRUE(selected.activeSelf());
    EXPECT_FALSE(owned.activeSelf());
    button.SetButtonState(HelmetThemeButtonNew::kOwned);
    EXPECT_FALSE(selected.activeSelf());
    EXPECT_TRUE(owned.activeSelf());
    // Starts at a value that no button uses, so a press that never arrives would be noticed.
    int pressed = -1;
    // The last argument is the index that the button later sends with OnPress, so a listener can
    // tell several outfit buttons apart.
    button.InitButton("", engine::Color::white(), engine::Color::white(), 4);
    button.OnPress.subscribe([&pressed](int index) { pressed = index; });
    button.ButtonPressed();
    EXPECT_EQ(pressed, 4);
}

} // namespace
