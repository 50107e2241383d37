/*
 * Draws an upgrade row's button from the player's current tier and passes clicks on to the
 * purchase handler. The row's kind must be set through initBuyButton before Reload, which looks up
 * the upgrade and chooses between the price, free and top-tier looks. Reload also records whether
 * the price look is showing, and OnClick relies on that record. The handler receives this object
 * as its callback, and a successful purchase refreshes the price.
 */
#include "game/screens/BuyButtonIngameNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/LanguageKey.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/UpgradesNew.h"

ENGINE_REGISTER_COMPONENT(BuyButtonIngameNew);

namespace {
// Touches the object only when its own active flag differs, and accepts an unset reference.
void setShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->setActive(shown);
    }
}
} // namespace

void BuyButtonIngameNew::fields(engine::FieldVisitor& v) {
    v("background", background);
    v("buyPart", buyPart);
    v("freePart", freePart);
    v("priceLabel", priceLabel);
    v("freeLabel", freeLabel);
    v("coinIcon", coinIcon);
}

// Remembers the label's authored x and the background's colour, because the top-tier look in
// Reload overwrites both and a later Reload must be able to restore them.
void BuyButtonIngameNew::awake() {
    if (priceLabel) {
        priceX_ = priceLabel->transform().localPosition().x;
    }
    if (background) {
        backgroundColor_ = background->color();
    }
    // The handler holds a Ref and tests it on each click instead of capturing a bare this.
    engine::Ref<BuyButtonIngameNew> me(this);
    if (auto* button = gameObject().getComponent<engine::UIButton>()) {
        button->clicked.subscribe([me] {
            if (me) {
                me->OnClick();
            }
        });
    }
}

void BuyButtonIngameNew::initBuyButton(PropTypeNew kind) {
    type = kind;
}

void BuyButtonIngameNew::setCollider(bool on) {
    if (auto* hit = gameObject().getComponent<engine::UIHitRect>()) {
        hit->setEnabled(on);
    }
}

// Tiers count from 0, so with numberOfTiers 7 the top one is 6. A kind without an upgrade row
// counts as top too, which makes Reload show "Max" and OnClick do nothing.
bool BuyButtonIngameNew::AtTopTier() const {
    const UpgradeNew* row = UpgradesNew::Find(type);
    return !row || PlayerInfoNew::Instance().GetCurrentTier(type) >= row->numberOfTiers - 1;
}

void BuyButtonIngameNew::Reload(bool forceBuy) {
    if (freeLabel) {
        freeLabel->setText(Strings::Get(LanguageKey::UI_POPUP_WATCH_VIDEO_BUTTON_VIDEO));
    }
    const UpgradeNew* row = UpgradesNew::Find(type);
    const int tier = PlayerInfoNew::Instance().GetCurrentTier(type);
    if (!AtTopTier()) {
        if (background) {
            background->gameObject().setActive(true);
            background->setColor(backgroundColor_);
        }
        setCollider(true);
        setShown(coinIcon, true);
        // forceBuy shows the price even when a free upgrade is available, and it also skips that
        // check.
        bNotAdFree = forceBuy || !PlayerInfoNew::Instance().CheckIfFreeUpgrade();
        setShown(buyPart, bNotAdFree);
        setShown(freePart, !bNotAdFree);
        if (priceLabel) {
            // The price is for the tier being bought, not the one owned: a player at tier 2 sees
            // getPrice(3).
            priceLabel->setText(std::to_string(row ? row->getPrice(tier + 1) : -1));
            const glm::vec3 p = priceLabel->transform().localPosition();
            priceLabel->transform().setLocalPosition({priceX_, p.y, p.z});
        }
        return;
    }
    // The top tier: nothing left to buy.
    if (background) {
        background->setColor(kGrey);
    }
    setShown(buyPart, true);
    setShown(freePart, false);
    setCollider(false);
    setShown(coinIcon, false);
    if (priceLabel) {
        priceLabel->setText("Max");
        // Without the coin icon beside it, the text moves to x 0; the other branch puts it back at
        // priceX_.
        const glm::vec3 p = priceLabel->transform().localPosition();
        priceLabel->transform().setLocalPosition({0, p.y, p.z});
    }
}

void BuyButtonIngameNew::OnClick() {
    if (bNotAdFree && !AtTopTier()) {
        PurchaseHandlerNew::Instance().PurchaseUpgrade(type, false, *this);
    }
}

// Reads the tier again, so the label shows the price after the one just bought. At the top tier
// the text is left alone here, as "Max" is drawn by Reload.
void BuyButtonIngameNew::PurchaseSuccessful() {
    if (priceLabel && !AtTopTier()) {
        const UpgradeNew* row = UpgradesNew::Find(type);
        priceLabel->setText(
            std::to_string(row ? row->getPrice(PlayerInfoNew::Instance().GetCurrentTier(type) + 1) : -1));
    }
}
