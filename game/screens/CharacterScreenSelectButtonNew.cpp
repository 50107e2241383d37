/*
 * Works out which state fits the character and outfit on show, then repaints the button and
 * answers its taps to match. ReloadButton copies the shown pair from the screen manager, merges
 * character and outfit data into one unlock type and price, and hands ChooseState's answer to
 * SetButtonState, which switches the child objects and runs the matching painter. A tap goes
 * through OnClick, which acts on the state stored by the last repaint. InitButton has to run
 * first, since until then both reloading and tapping return at once.
 */
#include "game/screens/CharacterScreenSelectButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/screens/CharacterScreenManagerNew.h"
#include "game/screens/UIModelControllerNew.h"
#include "game/ui_framework/UIScreenTool.h"
#include "game/ui_framework/UISliderInControllerNew.h"

#include <array>
#include <utility>

ENGINE_REGISTER_COMPONENT(CharacterScreenSelectButtonNew);

namespace {
using Unlock = CharactersNew::UnlockTypeNew;
using State = CharacterScreenSelectButtonNew::ButtonStates;

// Switches the widget's whole game object, not just the widget. A null widget is skipped, so a
// layout may leave an icon out.
void show(engine::UIWidget* widget, bool on) {
    if (widget) {
        widget->gameObject().setActive(on);
    }
}
void setText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}
} // namespace

// The table is indexed by the enum's number, so its order must follow ButtonStates: ads is 7 and
// reads the eighth entry. A new state needs its name here and a larger array size.
std::string_view CharacterScreenSelectButtonNew::StateName(ButtonStates state) {
    static constexpr std::array<std::string_view, 8> names{
        "buy", "select", "lockedTheme", "lockedSymbol", "unselect", "exclusive", "level", "ads"};
    return names[static_cast<std::size_t>(state)];
}

// Visits the layout references, the two outline colours and the sprite format. The shown
// character, price and ownership are left out and come from ReloadButton.
void CharacterScreenSelectButtonNew::fields(engine::FieldVisitor& v) {
    v("btnBg", btnBg);
    v("selectedLabel", selectedLabel);
    v("buyPriceLabel", buyPriceLabel);
    v("buyKeySprite", buyKeySprite);
    v("buyCoinSprite", buyCoinSprite);
    v("lockedThemeCoin", lockedThemeCoin);
    v("lockedThemeKey", lockedThemeKey);
    v("lockedThemeAmount", lockedThemeAmount);
    v("lockedThemeFeedback", lockedThemeFeedback);
    v("lockedSymbolToken", lockedSymbolToken);
    v("lockedSymbolProgress", lockedSymbolProgress);
    v("exclusiveLbl", exclusiveLbl);
    v("selectedOutlineColor", selectedOutlineColor);
    v("findLbl", findLbl);
    v("selectOutlineColor", selectOutlineColor);
    v("inLbl", inLbl);
    v("Level", Level);
    v("levelLbl", levelLbl);
    v("buy", buy);
    v("select", select);
    v("lockedSymbol", lockedSymbol);
    v("lockedTheme", lockedTheme);
    v("exclusive", exclusive);
    v("ads", ads);
    v("adLabel", adLabel);
    v("btnSpriteFormat", btnSpriteFormat);
}

void CharacterScreenSelectButtonNew::awake() {
    // Without this guard a second awake would subscribe again, and one tap would run OnClick
    // twice.
    if (_bound) {
        return;
    }
    _bound = true;
    engine::Ref<CharacterScreenSelectButtonNew> me(this);
    if (auto* button = gameObject().getComponent<engine::UIButton>()) {
        button->clicked.subscribe([me] {
            if (me) {
                me->OnClick();
            }
        });
    }
}

// Repaints when OnSubscribed fires while the component is enabled, as ownership may differ by
// then. If it fires before InitButton, ReloadButton simply returns. onDisable drops the
// subscription, so a disabled button depends on a later ReloadButton call to catch up.
void CharacterScreenSelectButtonNew::onEnable() {
    engine::Ref<CharacterScreenSelectButtonNew> me(this);
    auto& subscribed = PlayerInfoNew::Instance().OnSubscribed;
    _subscription = engine::Subscription(subscribed, subscribed.subscribe([me] {
        if (me) {
            me->ReloadButton();
        }
    }));
}

void CharacterScreenSelectButtonNew::onDisable() {
    _subscription.reset();
}

void CharacterScreenSelectButtonNew::InitButton() {
    // The flag and the manager pointer must both be set before the ReloadButton call below: the
    // flag gets it past its guard, and the pointer is dereferenced right after.
    _hasInited = true;
    _managerInstance = &CharacterScreenManagerNew::Instance();
    // Stays empty when the object has no hit rect; Paint then changes only the picture.
    col = engine::Ref<engine::UIHitRect>(gameObject().getComponent<engine::UIHitRect>());
    ReloadButton();
}

// Takes a fresh snapshot of the shown pair and derives the state from it. Nothing here polls, so
// it has to be called after a change to the shown pair, ownership, level or progress.
void CharacterScreenSelectButtonNew::ReloadButton() {
    if (!_hasInited) {
        return;
    }
    currentlyShownModelType = _managerInstance->currenCharacterShown();
    currentlyShownThemeIndex = _managerInstance->currentCThemeShownIndex;
    auto row = CharactersNew::characterData.find(currentlyShownModelType);
    // A character without a data row ends in unselect: the state objects are all switched off and
    // an error is logged, while modelData and the price keep their earlier values.
    if (row == CharactersNew::characterData.end()) {
        SetButtonState(State::unselect);
        return;
    }
    modelData = row->second;
    modelTheme = CharacterThemesNew::GetThemeForCharacter(currentlyShownModelType, currentlyShownThemeIndex);
    // The character's own terms are the default, and an outfit replaces both below. For a
    // character priced 7000 with an outfit at 500, the button works with 500 while that outfit is
    // shown.
    unlockType = modelData.unlockType;
    unlockPrice = modelData.Price;
    const auto& profile = PlayerInfoNew::Instance();
    isCharacterOwned = profile.IsCollectionComplete(currentlyShownModelType);
    if (modelTheme) {
        unlockType = modelTheme->unlockType;
        unlockPrice = modelTheme->price;
        // Written only when there is an outfit, so otherwise it still holds an older answer.
        // ChooseState therefore tests modelTheme before reading it.
        isThemeOwned = profile.IsThemeUnlockedForCharacter(currentlyShownModelType, currentlyShownThemeIndex);
    }
    SetButtonState(ChooseState());
}

// The first match wins, so the order matters. Take an owned character with an unowned outfit sold
// for coins: the select test fails on the outfit, the lockedTheme test fails because the character
// is owned, and the answer is buy once the level is high enough.
CharacterScreenSelectButtonNew::ButtonStates CharacterScreenSelectButtonNew::ChooseState() const {
    if (unlockType == Unlock::free || (isCharacterOwned && (!modelTheme || isThemeOwned))) {
        return State::select;
    }
    if (unlockType == Unlock::subscription) {
        return State::exclusive;
    }
    if (unlockType == Unlock::ads) {
        return State::ads;
    }
    // An outfit from index 1 up is not offered for sale before its character is owned. Index 0
    // falls through to the tests below.
    if (!isCharacterOwned && modelTheme && currentlyShownThemeIndex >= 1) {
        return State::lockedTheme;
    }
    if (unlockType == Unlock::symbols) {
        return State::lockedSymbol;
    }
    // The required level comes from the character even when an outfit set the price. With Level 5,
    // a player at 4 gets level and a player at 5 gets buy.
    if (PlayerInfoNew::Instance().AmountOfLevel() < modelData.Level) {
        return State::level;
    }
    return State::buy;
}

// Stores the state that OnClick later switches on, so look and tap agree. The painters read fields
// filled by ReloadButton, so a direct call shows whatever was loaded last.
void CharacterScreenSelectButtonNew::SetButtonState(ButtonStates state) {
    _activeState = state;
    // unselect has no object of its own, so in that state all seven go off.
    const std::array<std::pair<State, engine::GameObject*>, 7> objects{
        {{State::buy, buy.get()},
         {State::select, select.get()},
         {State::lockedTheme, lockedTheme.get()},
         {State::lockedSymbol, lockedSymbol.get()},
         {State::exclusive, exclusive.get()},
         {State::level, Level.get()},
         {State::ads, ads.get()}}};
    for (const auto& [owner, object] : objects) {
        if (object) {
            object->setActive(owner == state);
        }
    }
    switch (state) {
    case State::select:
        UpdateUIForSelectState();
        break;
    case State::buy:
        UpdateUIForBuyState();
        break;
    case State::lockedTheme:
        UpdateUIForLockedThemeState();
        break;
    case State::lockedSymbol:
        UpdateUIForLockedSymbolState();
        break;
    case State::level:
        UpdateUIForNeedLevel(modelData.Level);
        break;
    case State::exclusive:
        UpdateUIForExclusiveState();
        break;
    case State::ads:
        UpdateUIForAdState();
        break;
    case State::unselect:
        engine::Log::error("No handler for button " + std::string(StateName(state)));
        break;
    }
}

// With the default format, "gray" gives character_grayBtn, so a new colour word needs a sprite
// named that way.
void CharacterScreenSelectButtonNew::ChangeButtonBgSprite(std::string_view colour) {
    if (btnBg) {
        btnBg->setSpriteName(TextFormatNew::Arg0(btnSpriteFormat, colour));
    }
}

void CharacterScreenSelectButtonNew::Paint(std::string_view colour, bool clickable) {
    ChangeButtonBgSprite(colour);
    if (col) {
        col->setEnabled(clickable);
    }
}

// Character and outfit must both match the profile: the right character with outfit 2 shown and
// outfit 0 in the profile is not the current choice. The model controller's outfit index takes
// precedence over the button's own snapshot when a controller exists.
bool CharacterScreenSelectButtonNew::IsCurrentChoice() const {
    const auto& profile = PlayerInfoNew::Instance();
    const auto* models = UIModelControllerNew::Instance();
    const int shownTheme = models ? models->currentCThemeShownIndex() : currentlyShownThemeIndex;
    return profile.currentCharacter() == static_cast<int>(currentlyShownModelType) &&
           profile.currentThemeIndex() == shownTheme;
}

void CharacterScreenSelectButtonNew::UpdateUIForSelectState() {
    const bool chosen = IsCurrentChoice();
    // The current choice turns the hit rect off. The other painters pass true, which turns it on
    // again when a different state follows.
    Paint(chosen ? "gray" : "yellow", !chosen);
    if (selectedLabel) {
        selectedLabel->setText(Strings::Get(chosen ? LanguageKey::UICHARACTER_SELECT_BUTTON_SELECTED
                                                   : LanguageKey::UICHARACTER_SELECT_BUTTON_SELECT));
        selectedLabel->setEffectStyle(engine::UIEffect::Outline);
        selectedLabel->setEffectColor(chosen ? selectedOutlineColor : selectOutlineColor);
    }
}

void CharacterScreenSelectButtonNew::UpdateUIForBuyState() {
    Paint("green", true);
    setText(buyPriceLabel, std::to_string(unlockPrice));
    // For an unlock type other than coins or keys, both icons end up hidden.
    show(buyCoinSprite.get(), unlockType == Unlock::coins);
    show(buyKeySprite.get(), unlockType == Unlock::keys);
}

void CharacterScreenSelectButtonNew::UpdateUIForLockedThemeState() {
    // Gray but still tappable, because the tap is what brings up the unlock hint in OnClick.
    Paint("gray", true);
    setText(lockedThemeAmount, std::to_string(unlockPrice));
    show(lockedThemeCoin.get(), unlockType == Unlock::coins);
    show(lockedThemeKey.get(), unlockType == Unlock::keys);
    if (modelTheme && modelTheme->unlockDescription != LanguageKey::NULL_) {
        setText(lockedThemeFeedback, Strings::Get(modelTheme->unlockDescription));
    }
}

void CharacterScreenSelectButtonNew::UpdateUIForLockedSymbolState() {
    Paint("gray", true);
    // For this unlock type the price is the number of symbols needed: 3 collected with a price of
    // 10 is formatted as Fraction(3, 10).
    const int collected = PlayerInfoNew::Instance().GetCollectedSymbols(currentlyShownModelType);
    setText(lockedSymbolProgress, TextFormatNew::Fraction(collected, unlockPrice));
    if (lockedSymbolToken) {
        lockedSymbolToken->setSpriteName(modelData.symbolSprite2dName);
    }
    setText(findLbl, Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_FIND));
    setText(inLbl, Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_IN));
}

void CharacterScreenSelectButtonNew::UpdateUIForNeedLevel(int level) {
    Paint("gray", true);
    setText(levelLbl,
            TextFormatNew::Arg0(Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_LEVELLOCK),
                                std::to_string(level)));
}

void CharacterScreenSelectButtonNew::UpdateUIForExclusiveState() {
    Paint("yellow", true);
    setText(exclusiveLbl, Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_EXCLUSIVE));
}

// unlockPrice counts ads here, the same number OnAdWatched compares against.
void CharacterScreenSelectButtonNew::UpdateUIForAdState() {
    Paint("green", true);
    setText(adLabel,
            TextFormatNew::Fraction(PlayerInfoNew::Instance().GetAdsUnlockCharacter(currentlyShownModelType),
                                    unlockPrice));
}

// Only the ad path calls ReloadButton from this class; after a selection or a direct purchase the
// repaint has to be triggered from elsewhere.
void CharacterScreenSelectButtonNew::OnClick() {
    if (!_hasInited) {
        return;
    }
    auto* slider = UISliderInControllerNew::Instance();
    switch (_activeState) {
    case State::select:
        // Paint turns the hit rect off for this case, but col may be empty and the profile may
        // have changed since the last repaint, so the choice is tested again.
        if (IsCurrentChoice()) {
            return; // the grey "selected" button: nothing left to choose
        }
        engine::Log::info("currentlyShownModelType = " +
                          std::string(CharactersNew::CharacterTypeName(currentlyShownModelType)) +
                          ", currentlyShownThemeIndex = " + std::to_string(currentlyShownThemeIndex));
        _managerInstance->SelectCharacter(currentlyShownModelType, currentlyShownThemeIndex);
        break;
    case State::buy:
        PurchaseCharacter();
        break;
    case State::lockedTheme:
        if (slider && modelTheme) {
            slider->OnErrorMessage(Strings::Get(modelTheme->unlockDescription));
        }
        break;
    case State::lockedSymbol:
        if (slider) {
            slider->OnNeedEnoughSymbol(Strings::Get(modelData.symbolName));
        }
        break;
    case State::level:
        if (slider) {
            slider->OnNeedEnoughLevel(modelData.Level);
        }
        break;
    case State::ads: {
        // The reward callback may run after this method has returned, so it goes through a Ref
        // that is tested at that moment.
        engine::Ref<CharacterScreenSelectButtonNew> me(this);
        UIScreenExtend::UIScreenTool::Instance().TriggerAd(
            AdType::RewardedVideo,
            [me] {
                if (me) {
                    me->OnAdWatched();
                }
            },
            nullptr);
        break;
    }
    case State::exclusive:
    case State::unselect:
        break;
    }
}

// The ad is credited before the count is read, so the one just watched counts toward the goal.
// With unlockPrice 3, a count of 2 only refreshes the progress text and a count of 3 goes on to
// the purchase. Reloading last lets the button show the outcome.
void CharacterScreenSelectButtonNew::OnAdWatched() {
    auto& profile = PlayerInfoNew::Instance();
    profile.AddAdsUnlockCharacter(currentlyShownModelType);
    if (profile.GetAdsUnlockCharacter(currentlyShownModelType) >= unlockPrice) {
        PurchaseCharacter();
    }
    ReloadButton();
}

// Serves both the buy tap and the final ad, so both take the same route through the manager and
// send the same event. Needs InitButton first, as the manager pointer is not checked.
void CharacterScreenSelectButtonNew::PurchaseCharacter() {
    _managerInstance->PurchaseCharacter(currentlyShownModelType, currentlyShownThemeIndex);
    SDKManager::Instance().TrackEvent("UE", "button", "购买角色");
}
