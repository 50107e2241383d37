/*
 * Exercises the character screen's rules for browsing, unlocking, buying and choosing characters
 * and outfits. Tests first set up the profile's coins, tokens and level, then open the screen,
 * walk the row with swipes and press buttons through their click handlers. The manager singleton
 * tracks the character and outfit shown, the select button derives its state from that and the
 * profile, and purchases write back to the profile. These objects and the outfit table are shared
 * by the whole process, so the fixture resets or restores them around every test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/CharactersNew.h"
#include "game/core/OverlayIndexNew.h"
#include "game/progression/InAppManagerNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/screens/CharacterScreenManagerNew.h"
#include "game/screens/CharacterScreenNew.h"
#include "game/screens/CharacterScreenSelectButtonNew.h"
#include "game/screens/CharacterThemeButtonNew.h"
#include "game/screens/UICharacterThemeShifterNew.h"
#include "support/StubPopups.h"
#include "ui_framework/ScreenFixture.h"

namespace {

using Type = CharactersNew::CharacterType;
using State = CharacterScreenSelectButtonNew::ButtonStates;

// The shipped character screen under a screen controller, with the shipped character and
// outfit tables, for a fresh player (Tag owned and chosen, level 1).
struct CharacterScreenTest : ScreenFixture {
    CharacterScreenTest() {
        CharactersNew::LoadFile();
        CharacterThemesNew::LoadFile();
        // Copied after loading and put back by the destructor, because a test may rewrite the
        // shared outfit table.
        themes = CharacterThemesNew::characterCustomThemes;
        // The manager remembers the shown character even after the screen closes, so without a
        // reset one test would open where another stopped.
        CharacterScreenManagerNew::ResetInstance();
        PurchaseHandlerNew::ResetInstance();
        CharacterScreenNew::forceCenterOnCurrentlySelectedCharacter = false;
        profile().tutorialStep(3);
    }
    ~CharacterScreenTest() override {
        CharacterThemesNew::characterCustomThemes = themes;
        CharacterScreenManagerNew::ResetInstance();
        PurchaseHandlerNew::ResetInstance();
    }
    static PlayerInfoNew& profile() { return PlayerInfoNew::Instance(); }

    CharacterScreenNew& open() {
        controller->SwitchScreen(CharacterScreenNew::kName);
        // Lets the opening transition end and the row settle before a test reads from the screen.
        stepSeconds(1.5f);
        auto* screen =
            dynamic_cast<CharacterScreenNew*>(controller->GetScreenFromCache(CharacterScreenNew::kName));
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used
        // in a function that returns a reference.
        EXPECT_NE(screen, nullptr) << "the screen loads from its template";
        return *screen;
    }
    // Swipes once towards the next (left) or previous (right) character and lets the row settle.
    void swipe(CharacterScreenNew& screen, int direction) {
        // Direction 2 goes to the next character and 3 to the previous one.
        screen.OnHandleDir(direction);
        stepSeconds(1.5f);
    }
    // Picks the direction by comparing enum values, so it relies on the row being ordered by them.
    // The guard of 8 swipes ends the walk if the target is never reached, for example when the row
    // stops at its end. A failed ASSERT leaves this helper but not the calling test.
    void showCharacter(CharacterScreenNew& screen, Type type) {
        const int target = static_cast<int>(type);
        for (int guard = 0; guard < 8 && static_cast<int>(manager().currenCharacterShown()) != target;
             ++guard) {
            swipe(screen, static_cast<int>(manager().currenCharacterShown()) < target ? 2 : 3);
        }
        ASSERT_EQ(manager().currenCharacterShown(), type);
    }
    static CharacterScreenManagerNew& manager() { return CharacterScreenManagerNew::Instance(); }
    static void click(engine::GameObject& object) {
        auto* button = object.getComponent<engine::UIButton>();
        ASSERT_NE(button, nullptr) << object.name();
        // Calls the handler directly, without a touch, so whether the button's hit area is enabled
        // plays no part.
        button->onClick();
    }
    static std::string text(const engine::Ref<engine::UILabel>& label) {
        // An unset reference gives a readable placeholder in the failure message instead of a null
        // access.
        return label ? label->text() : "<none>";
    }

    std::map<Type, std::vector<CharacterThemeNew>> themes;
};

TEST_F(CharacterScreenTest, ListsEveryCharacterAndOpensOnThePlayersOwn) {
    auto& screen = open();
    ASSERT_EQ(screen.slots().size(), CharactersNew::characterOrder.size());
    // Card names join the index, padded to three digits, with the character's enum name, which
    // keeps them in row order when sorted by name.
    EXPECT_EQ(screen.slots()[1]->gameObject().name(), "001FrogMan");
    EXPECT_EQ(screen.slots()[3]->index, 3);
    EXPECT_EQ(screen.CenteredCharacter(), Type::WoodMan);
    auto* name = screen.slots()[0]->gameObject().findPath("Name")->getComponent<engine::UILabel>();
    EXPECT_EQ(name->text(), "Tag") << "each card names its character";
    auto& button = *screen.selectButton();
    EXPECT_EQ(button.activeState(), State::select);
    EXPECT_EQ(text(button.selectedLabel), "Selected") << "the player's own character reads as chosen";
    EXPECT_EQ(button.btnBg->spriteName(), "character_grayBtn");
    // There is nothing left to do for a character already chosen, so the button takes no touches.
    EXPECT_FALSE(button.gameObject().getComponent<engine::UIHitRect>()->enabled());
    EXPECT_TRUE(screen.shifter()->gameObject().activeSelf()) << "Tag has an outfit";
    // The select button also serves as the screen's main button.
    EXPECT_EQ(screen.mainButton.get(), &button.gameObject());
}

TEST_F(CharacterScreenTest, SwipesWalkTheRowAndStopAtItsEnds) {
    auto& screen = open();
    swipe(screen, 3);
    EXPECT_EQ(manager().currenCharacterShown(), Type::WoodMan) << "nothing lies before the first";
    swipe(screen, 2);
    EXPECT_EQ(manager().currenCharacterShown(), Type::FrogMan);
    EXPECT_EQ(screen.selectButton()->activeState(), State::lockedSymbol);
    // Tokens collected, out of the number needed.
    EXPECT_EQ(text(screen.selectButton()->lockedSymbolProgress), "0/50");
    showCharacter(screen, Type::SharkMan);
    swipe(screen, 2);
    EXPECT_EQ(manager().currenCharacterShown(), Type::SharkMan) << "nothing lies after the last";
    EXPECT_EQ(screen.selectButton()->activeState(), State::ads);
    EXPECT_EQ(text(screen.selectButton()->adLabel), "0/5");
    // Fails only if the outfit column is visible for a character that has no outfits.
    EXPECT_FALSE(screen.shifter()->gameObject().activeSelf() &&
                 CharacterThemesNew::TryGetCustomThemesForChar(Type::SharkMan) == nullptr);
}

TEST_F(CharacterScreenTest, BuyingWithEnoughCoinsUnlocksAndSelects) {
    // This character needs level 3; below that the button would show the level lock and not the
    // price.
    profile().AmountOfLevel(3);
    profile().amountOfCoins(9000);
    auto& screen = open();
    showCharacter(screen, Type::MissCup);
    auto& button = *screen.selectButton();
    ASSERT_EQ(button.activeState(), State::buy);
    EXPECT_EQ(text(button.buyPriceLabel), "8000");
    // The price is in coins, so the coin icon is shown and the key icon hidden.
    EXPECT_TRUE(button.buyCoinSprite->gameObject().activeSelf());
    EXPECT_FALSE(button.buyKeySprite->gameObject().activeSelf());
    click(button.gameObject());
    // 9000 coins less the price of 8000 leaves 1000. No frame is stepped after the click, so the
    // whole purchase is done within the handler.
    EXPECT_EQ(profile().amountOfCoins(), 1000);
    EXPECT_TRUE(profile().IsCollectionComplete(Type::MissCup));
    EXPECT_EQ(profile().currentCharacter(), static_cast<int>(Type::MissCup))
        << "a bought character is chosen";
    EXPECT_FALSE(manager().purchaseInProgress());
    ASSERT_FALSE(profile().pendingRewards().empty()) << "the unlock waits for its celebration";
    // The button goes from buying to selected without the screen being reopened.
    EXPECT_EQ(button.activeState(), State::select);
    EXPECT_EQ(text(button.selectedLabel), "Selected");
}

TEST_F(CharacterScreenTest, BuyingShortOfCoinsOpensTheShortagePopupAndChangesNothing) {
    // Puts a stub in place of the shortage popup, so the test needs no real one.
    StubPopups stubs({InAppManagerNew::kShortagePopup});
    // The level is met, which leaves the missing coins as the sole obstacle.
    profile().AmountOfLevel(3);
    profile().amountOfCoins(100);
    auto& screen = open();
    showCharacter(screen, Type::MissCup);
    click(screen.selectButton()->gameObject());
    EXPECT_TRUE(controller->IsPopupAlreadyQueued(InAppManagerNew::kShortagePopup));
    // The screen reacts to an open popup over the following frames, not within the click.
    stepSeconds(0.1f);
    EXPECT_FALSE(screen.characterAnchor->activeSelf()) << "the models step aside for a popup";
    EXPECT_EQ(profile().amountOfCoins(), 100);
    EXPECT_FALSE(profile().IsCollectionComplete(Type::MissCup));
    EXPECT_FALSE(manager().purchaseInProgress()) << "a failed purchase lets the next one through";
    EXPECT_EQ(screen.selectButton()->activeState(), State::buy);
    // Closing the popup must bring the models back, or the row would stay empty.
    controller->CloseAllPopups();
    stepSeconds(0.1f);
    EXPECT_TRUE(screen.characterAnchor->activeSelf());
}

TEST_F(CharacterScreenTest, AnAdvertisingCharacterCountsOnlyWatchedVideos) {
    StubPopups stubs({"TipPopup"});
    auto& screen = open();
    showCharacter(screen, Type::SharkMan);
    auto& button = *screen.selectButton();
    ASSERT_EQ(button.activeState(), State::ads);
    click(button.gameObject());
    EXPECT_TRUE(controller->IsPopupAlreadyQueued("TipPopup")) << "no video to show: the player is told";
    // The click alone does not count towards the five videos; the counter stays at 0 and so does
    // the label.
    EXPECT_EQ(profile().GetAdsUnlockCharacter(Type::SharkMan), 0);
    EXPECT_FALSE(profile().IsCollectionComplete(Type::SharkMan));
    EXPECT_EQ(text(button.adLabel), "0/5");
}

TEST_F(CharacterScreenTest, LockedStatesTellHowToUnlock) {
    // With plenty of coins, the level is what keeps the character locked.
    profile().amountOfCoins(50000);
    auto& screen = open();
    showCharacter(screen, Type::MissCup);
    auto& button = *screen.selectButton();
    EXPECT_EQ(button.activeState(), State::level) << "Ellen needs level 3";
    EXPECT_EQ(text(button.levelLbl), "Unlocks at level 3");
    EXPECT_TRUE(button.Level->activeSelf());
    // The groups for the different states exclude one another: the level text is on and the price
    // is off.
    EXPECT_FALSE(button.buy->activeSelf());
    // An outfit of a character not owned: the outfit's own lock.
    click(screen.shifter()->customButtons()[0]->gameObject());
    // Outfit indices start at 1 for the first custom button, as 0 stands for the character's own
    // look.
    EXPECT_EQ(manager().currentCThemeShownIndex, 1);
    EXPECT_EQ(button.activeState(), State::lockedTheme);
    EXPECT_EQ(text(button.lockedThemeAmount), "4000");
    EXPECT_FALSE(text(button.lockedThemeFeedback).empty());
    click(button.gameObject());
    EXPECT_EQ(profile().amountOfCoins(), 50000) << "a locked outfit cannot be bought";
}

TEST_F(CharacterScreenTest, OutfitsSwitchTheLookAndAreBoughtAndChosenOnTheirOwn) {
    // Enough for the outfit at 2000, with 500 left over to show that exactly the price was taken.
    profile().amountOfCoins(2500);
    auto& screen = open();
    auto& shifter = *screen.shifter();
    auto& button = *screen.selectButton();
    ASSERT_EQ(shifter.customButtons().size(), 1u);
    auto& outfit = *shifter.customButtons()[0];
    EXPECT_TRUE(outfit._locked->gameObject().activeSelf());
    click(outfit.gameObject());
    // Showing an outfit does not choose it; the profile changes after the purchase below.
    EXPECT_EQ(shifter.activeTheme(), 1);
    ASSERT_EQ(button.activeState(), State::buy) << "an outfit of an owned character is bought";
    EXPECT_EQ(text(button.buyPriceLabel), "2000");
    click(button.gameObject());
    EXPECT_EQ(profile().amountOfCoins(), 500);
    EXPECT_TRUE(profile().IsThemeUnlockedForCharacter(Type::WoodMan, 1));
    // Buying an outfit also puts it on, just as buying a character selects it.
    EXPECT_EQ(profile().currentThemeIndex(), 1);
    EXPECT_EQ(button.activeState(), State::select);
    EXPECT_EQ(text(button.selectedLabel), "Selected");
    finishCelebration();
    // Back to the own look: owned, not chosen, so it can be selected.
    click(shifter.defaultButton()->gameObject());
    EXPECT_EQ(text(button.selectedLabel), "Select");
    EXPECT_EQ(button.btnBg->spriteName(), "character_yellowBtn");
    click(button.gameObject());
    EXPECT_EQ(profile().currentThemeIndex(), 0);
    // The last outfit is remembered for each character separately, besides the one currently worn.
    EXPECT_EQ(profile().GetIndexForLastSelectedTheme(Type::WoodMan), 0);
    EXPECT_EQ(text(button.selectedLabel), "Selected");
}

TEST_F(CharacterScreenTest, TheOutfitColumnGrowsWithTheOutfitsUpToThree) {
    // This reference edits the shared table itself, and it has to be done before the screen opens
    // and reads it.
    auto& outfits = CharacterThemesNew::characterCustomThemes[Type::TreeMan];
    // Fills up to four outfits with copies of the first, so the list must not be empty.
    outfits.resize(4, outfits.front());
    for (int i = 0; i < 4; ++i) {
        // Priorities run 4, 3, 2, 1 for icon0 to icon3. In ascending order the column shows icon3,
        // icon2 and icon1, and icon0 falls outside the three places.
        outfits[static_cast<std::size_t>(i)].uiPriority = 4 - i;
        outfits[static_cast<std::size_t>(i)].buttonIconSpriteName = "icon" + std::to_string(i);
    }
    auto& screen = open();
    auto& shifter = *screen.shifter();
    // The background measures 125 for every shown outfit plus 125 more: 250 for one, 375 for two
    // and 500 for three.
    EXPECT_EQ(shifter._bg->height(), 250) << "one outfit";
    showCharacter(screen, Type::FrogMan);
    EXPECT_EQ(shifter._bg->height(), 375);
    showCharacter(screen, Type::TreeMan);
    EXPECT_EQ(shifter._bg->height(), 500) << "three outfits or more";
    // Four outfits are in the table, but the column stops at three buttons.
    ASSERT_EQ(shifter.customButtons().size(), 3u);
    EXPECT_EQ(shifter.customButtons()[1]->gameObject().name(), "2CharThemeBtn");
    EXPECT_EQ(shifter.customButtons()[0]->_icon->spriteName(), "icon3") << "lowest priority first";
    EXPECT_EQ(shifter.customButtons()[2]->_icon->spriteName(), "icon1");
    showCharacter(screen, Type::MissCup);
    // Buttons are kept and switched off when the next character has fewer outfits, so a button's
    // existence does not mean it is in use.
    EXPECT_FALSE(shifter.customButtons()[2]->gameObject().activeSelf()) << "Ellen has two outfits";
}

TEST_F(CharacterScreenTest, ATapChoosesTheCentredOwnedCharacterAndOnlyMovesToOthers) {
    // Fifty tokens are the full price, so the character is owned before the screen opens.
    profile().CollectSymbol(Type::FrogMan, 50);
    auto& screen = open();
    showCharacter(screen, Type::FrogMan);
    // Bringing a character to the centre does not choose it.
    EXPECT_EQ(profile().currentCharacter(), static_cast<int>(Type::WoodMan));
    screen.ScrollClicked({360, 640}); // the middle of the 720-wide screen
    EXPECT_EQ(profile().currentCharacter(), static_cast<int>(Type::FrogMan));
    EXPECT_EQ(text(screen.selectButton()->selectedLabel), "Selected");
    // A point 250 units right of the middle falls on the neighbouring card.
    screen.ScrollClicked({360 + 250, 640}); // the next card
    stepSeconds(1.5f);
    EXPECT_EQ(manager().currenCharacterShown(), Type::MissCup);
    EXPECT_EQ(profile().currentCharacter(), static_cast<int>(Type::FrogMan))
        << "a tap on another card only centres it";
}

TEST_F(CharacterScreenTest, ThePurchaseWaitsForItsAnswerAndIgnoresASecondRequest) {
    auto& m = manager();
    // The purchase costs 30 keys, which leaves 70 of the 100.
    profile().amountOfKeys(100);
    profile().AmountOfLevel(9);
    // Calls the manager without opening the screen; the purchase is settled before the call
    // returns.
    m.PurchaseCharacter(Type::TreeMan, 0);
    EXPECT_TRUE(profile().IsCollectionComplete(Type::TreeMan));
    EXPECT_EQ(profile().amountOfKeys(), 70);
    EXPECT_FALSE(m.purchaseInProgress());
    // Repeats the success answer after the purchase is over. It must not queue a second
    // celebration, so one reward stays pending.
    m.CharacterPurchaseSuccessful(Type::TreeMan, 0);
    EXPECT_EQ(profile().pendingRewards().size(), 1u) << "an answer nobody waits for changes nothing";
}

TEST_F(CharacterScreenTest, BackReturnsToTheMenuAndReopeningKeepsTheShownCharacter) {
    auto& screen = open();
    showCharacter(screen, Type::MissCup);
    // True tells the caller that the screen has handled the key itself.
    ASSERT_TRUE(screen.OnBackKey());
    stepSeconds(1.5f);
    EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
    EXPECT_FALSE(screen.isActive);
    auto& again = open();
    // The cache hands back the same screen object, so its state from the first visit has to be
    // brought up to date on opening.
    EXPECT_EQ(&again, &screen);
    EXPECT_EQ(manager().currenCharacterShown(), Type::MissCup) << "the shown character survives closing";
    // The row must be centred on the manager's remembered character and not on the one the player
    // has chosen.
    EXPECT_EQ(again.CenteredCharacter(), Type::MissCup);
}

} // namespace
