/*
 * Runs one button through three states, select, level and buy, for whichever board was last passed
 * to UpdateSelectState. That call reads the unlock state, the player's level and the board's table
 * row, then shows the matching object and paints the button. A tap acts on the state stored there,
 * so the state must be refreshed whenever another board is shown. InitButton has to come first,
 * since until then both updates and taps are ignored. Purchases are answered through
 * PurchaseSuccessful or PurchaseFailure.
 */
#include "game/screens/HelmetSelectButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/TextFormatNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/screens/HelmetModelPreviewFactoryNew.h"
#include "game/track/HelmetManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "game/ui_framework/UISliderInControllerNew.h"

#include <array>
#include <utility>

ENGINE_REGISTER_COMPONENT(HelmetSelectButtonNew);

namespace {
using Unlock = HelmetsBase::UnlockTypeNew;

void show(engine::UIWidget* widget, bool on) {
    if (widget) {
        widget->gameObject().setActive(on);
    }
}
} // namespace

void HelmetSelectButtonBase::fields(engine::FieldVisitor& v) {
    v("buyGo", buyGo);
    v("select", select);
    v("level", level);
    v("fillSprite", fillSprite);
    v("selectLabel", selectLabel);
    v("levelLabel", levelLabel);
    v("buycoinSprite", buycoinSprite);
    v("buykeySprite", buykeySprite);
    v("buypriceSprite", buypriceSprite);
    v("greenBtnSpriteName", greenBtnSpriteName);
    v("grayBtnSpriteName", grayBtnSpriteName);
    v("blueBtnSpriteName", blueBtnSpriteName);
    v("selectOutlineColor", selectOutlineColor);
    v("selectedOutlineColor", selectedOutlineColor);
    v("tryLbl", tryLbl);
}

void HelmetSelectButtonNew::awake() {
    // Subscribing a second time would make one tap count twice, so repeated calls stop here.
    if (_bound) {
        return;
    }
    _bound = true;
    engine::Ref<HelmetSelectButtonNew> me(this);
    if (auto* button = gameObject().getComponent<engine::UIButton>()) {
        button->clicked.subscribe([me] {
            if (me) {
                me->OnClick();
            }
        });
    }
}

void HelmetSelectButtonNew::InitButton(HelmScreenNew* screen) {
    (void)screen; // the button reads the shown board from UpdateSelectState, not the screen
    // Must be set before UpdateSelectState below, which otherwise returns at once. The hit rect is
    // fetched before that call too, because painting switches it on or off.
    isInited = true;
    col = engine::Ref<engine::UIHitRect>(gameObject().getComponent<engine::UIHitRect>());
    if (tryLbl) {
        tryLblColor = tryLbl->color();
    }
    UpdateSelectState(PlayerInfoNew::Instance().currentHelmet());
}

// An unlocked board can be selected whatever the player's level. For a locked one the level
// decides: if it needs level 8, a player at 7 sees the level state and a player at 8 sees the buy
// state.
void HelmetSelectButtonNew::UpdateSelectState(HelmetsBase::HelmType type) {
    if (!isInited) {
        return;
    }
    helmunlocked = HelmetManagerNew::Instance().isHelmetUnlocked(type);
    currentHelmtype = type;
    auto row = HelmetsBase::helmData.find(type);
    // A kind missing from the table falls back to a default row, so nothing of the previous
    // board's price or level is carried over.
    currentHelm = row != HelmetsBase::helmData.end() ? row->second : HelmetsBase::Helm{};
    unlocktype = currentHelm.unlockType;
    price = currentHelm.price;
    if (helmunlocked) {
        SetState(State::select);
        SetToSelectState();
    } else if (PlayerInfoNew::Instance().AmountOfLevel() < currentHelm.level) {
        SetState(State::level);
        SetToLevelState(currentHelm.level);
    } else {
        SetState(State::buy);
        SetToBuyState();
    }
}

// Remembers the state for OnClick and leaves just the object belonging to it active; objects that
// are not assigned are skipped.
void HelmetSelectButtonNew::SetState(State state) {
    activeState = state;
    const std::array<std::pair<State, engine::GameObject*>, 3> objects{
        {{State::buy, buyGo.get()}, {State::select, select.get()}, {State::level, level.get()}}};
    for (const auto& [owner, object] : objects) {
        if (object) {
            object->setActive(owner == state);
        }
    }
}

// Turning off the hit rect is what stops taps, while the sprite only changes the look.
void HelmetSelectButtonNew::Paint(const std::string& sprite, bool clickable) {
    if (fillSprite) {
        fillSprite->setSpriteName(sprite);
    }
    if (col) {
        col->setEnabled(clickable);
    }
}

void HelmetSelectButtonNew::SetToSelectState() {
    const bool chosen = PlayerInfoNew::Instance().currentHelmet() == currentHelmtype;
    // OnClick reads this: 1 means the board can be chosen, 0 means it is the player's board
    // already.
    selectInt = chosen ? 0 : 1;
    Paint(chosen ? blueBtnSpriteName : greenBtnSpriteName, !chosen);
    if (selectLabel) {
        selectLabel->setText(Strings::Get(chosen ? LanguageKey::HOVERBOARD_SELCTECT_BUTTON_SELECTED
                                                 : LanguageKey::HOVERBOARD_SELCTECT_BUTTON_SELECT));
        selectLabel->setEffectStyle(engine::UIEffect::Outline);
        selectLabel->setEffectColor(chosen ? selectedOutlineColor : selectOutlineColor);
    }
}

void HelmetSelectButtonNew::SetToLevelState(int levelNeeded) {
    // Gray but still clickable, because a tap in this state brings up the notice about the level
    // needed.
    Paint(grayBtnSpriteName, true);
    if (levelLabel) {
        levelLabel->setText(
            TextFormatNew::Arg0(Strings::Get(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_LEVELLOCK),
                                std::to_string(levelNeeded)));
    }
}

// Shows the coin or the key icon to match how the board is paid for. A board unlocked in some
// other way shows neither.
void HelmetSelectButtonNew::SetToBuyState() {
    Paint(greenBtnSpriteName, true);
    show(buycoinSprite.get(), unlocktype == Unlock::coins);
    show(buykeySprite.get(), unlocktype == Unlock::keys);
    if (buypriceSprite) {
        buypriceSprite->setText(std::to_string(price));
    }
}

void HelmetSelectButtonNew::OnClick() {
    if (!isInited) {
        return;
    }
    switch (activeState) {
    case State::level:
        if (auto* slider = UISliderInControllerNew::Instance()) {
            slider->OnNeedEnoughLevel(currentHelm.level);
        }
        break;
    case State::select:
        if (selectInt == 1) {
            HelmetModelPreviewFactoryNew::Equip(currentHelmtype);
            // Equip has just changed the profile, so painting again finds this board chosen, shows
            // it as selected and turns off further taps.
            SetToSelectState();
        }
        break;
    case State::buy:
        PurchaseHelmetTheme();
        break;
    }
}

void HelmetSelectButtonNew::PurchaseHelmetTheme() {
    // One purchase at a time: taps are dropped until the handler reports success or failure.
    if (_purchaseInProgress) {
        return;
    }
    // A second tap before the screen refreshes must not pay for the board again.
    if (HelmetManagerNew::Instance().isHelmetUnlocked(currentHelmtype)) {
        // Brings the button from the buy state to the select state, which is what the tap should
        // have met.
        UpdateSelectState(currentHelmtype);
        return;
    }
    // Set before the handler is called, so that an answer given during the call can clear it. Set
    // afterwards, it would stay on and block later purchases.
    _purchaseInProgress = true;
    PurchaseHandlerNew::Instance().PurchaseHelmetTheme(currentHelmtype, *this);
}

// Reopens the button for purchases and passes the board to the unlock animation. The button's
// state is not refreshed here, so it stays on buy until the next UpdateSelectState.
void HelmetSelectButtonNew::PurchaseSuccessful() {
    _purchaseInProgress = false;
    if (auto* controller = UIScreenControllerNew::Instance()) {
        controller->ShowUnlockAnimationForHelmet(currentHelmtype);
    }
}

// The button stays in the buy state, so the player can simply tap again.
void HelmetSelectButtonNew::PurchaseFailure() {
    _purchaseInProgress = false;
}
