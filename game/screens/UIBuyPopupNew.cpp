/*
 * Shows one shop offer and runs its purchase callback. The offer is not kept here: Show reads it
 * from the shop manager to fill the widgets, and OnButtonClick reads it again, so the manager's
 * popup data must be set before the popup is shown.
 */
#include "game/screens/UIBuyPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/Strings.h"
#include "game/progression/ShopManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIBuyPopupNew);

namespace {
template <class W> void setShown(engine::Ref<W>& widget, bool shown) {
    if (widget) {
        widget->gameObject().setActive(shown);
    }
}
} // namespace

void UIBuyPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("titleLabel", titleLabel);
    v("amountLabel", amountLabel);
    v("priceLabel", priceLabel);
    v("payLabel", payLabel);
    v("icon", icon);
    v("currencyIcon", currencyIcon);
    v("buyButton", buyButton);
    v("closeButton", closeButton);
    v("coinSprite", coinSprite);
    v("keySprite", keySprite);
}

void UIBuyPopupNew::Init() {
    UIBaseScreenNew::Init();
    engine::Ref<UIBuyPopupNew> me(this);
    if (buyButton) {
        buyButton->clicked.subscribe([me] {
            if (me) {
                me->OnButtonClick();
            }
        });
    }
    if (closeButton) {
        closeButton->clicked.subscribe([me] {
            if (me) {
                me->OnClose();
            }
        });
    }
}

void UIBuyPopupNew::Show() {
    UIBaseScreenNew::Show();
    const auto& data = ShopManagerNew::Instance().GetShopPopupData();
    if (!data) {
        // Without an offer the widgets keep their earlier contents.
        return;
    }
    if (titleLabel) {
        titleLabel->setText(Strings::Get(data->title));
    }
    if (amountLabel) {
        amountLabel->setText("x" + std::to_string(data->num));
    }
    // Both labels get the same price text; showCurrency then decides which of the two is visible.
    for (auto* label : {&priceLabel, &payLabel}) {
        if (*label) {
            (*label)->setText(data->price);
        }
    }
    if (icon) {
        icon->setSpriteName(data->icon);
        // Must follow the sprite change, because the size is taken from the sprite now set.
        icon->makePixelPerfect();
    }
    // Type 0 is paid in real money, 1 in coins and 2 in keys. Other values leave the price widgets
    // as they were.
    switch (data->unlockType) {
    case 0:
        showCurrency(true, {});
        break;
    case 1:
        showCurrency(false, coinSprite);
        break;
    case 2:
        showCurrency(false, keySprite);
        break;
    default:
        break;
    }
}

// Real money shows payLabel alone; otherwise priceLabel appears with the currency icon. The sprite
// name is unused for real money, so an empty one may be passed.
void UIBuyPopupNew::showCurrency(bool realMoney, const std::string& sprite) {
    setShown(currencyIcon, !realMoney);
    setShown(priceLabel, !realMoney);
    setShown(payLabel, realMoney);
    if (!realMoney && currencyIcon) {
        currencyIcon->setSpriteName(sprite);
    }
}

// An offer without a callback makes the tap do nothing. The popup does not close itself here, so
// closing after a purchase is left to the callback.
void UIBuyPopupNew::OnButtonClick() {
    const auto& data = ShopManagerNew::Instance().GetShopPopupData();
    if (data && data->buyCallback) {
        data->buyCallback();
    }
}

void UIBuyPopupNew::OnClose() {
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->ClosePopup();
    }
}
