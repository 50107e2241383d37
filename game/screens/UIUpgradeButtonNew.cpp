/*
 * Fills a buy button from its upgrade row and carries a tap through to the purchase. OnClick hands
 * the item and a callback to ShopManagerNew, the callback runs Buy, and PurchaseHandlerNew answers
 * through PurchaseSuccessful or PurchaseFailure. The owned count follows the profile's amount
 * event while the button is enabled.
 */
#include "game/screens/UIUpgradeButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/EnumNames.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/core/UtilsNew.h"
#include "game/progression/PurchaseHandlerNew.h"
#include "game/progression/ShopManagerNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(UIUpgradeButtonNew);

void UIUpgradeButtonNew::fields(engine::FieldVisitor& v) {
    v("kind", kind);
    v("icon", icon);
    v("title", title);
    v("priceLabel", priceLabel);
    v("ownedLabel", ownedLabel);
}

void UIUpgradeButtonNew::awake() {
    // Parsed before Init, which looks the row up by type. A name that doesn't parse becomes
    // _notset.
    type = EnumText::parse<PropTypeNew>(kind).value_or(PropTypeNew::_notset);
    engine::Ref<UIUpgradeButtonNew> me(this);
    if (auto* button = gameObject().getComponent<engine::UIButton>()) {
        button->clicked.subscribe([me] {
            if (me) {
                me->OnClick();
            }
        });
    }
    Init();
}

void UIUpgradeButtonNew::onEnable() {
    auto& profile = PlayerInfoNew::Instance();
    engine::Ref<UIUpgradeButtonNew> me(this);
    // The subscription is held only while enabled. Changes made while disabled are missed, so
    // onEnable also refreshes the count itself.
    amountChanged_ =
        engine::Subscription(profile.onPowerupAmountChanged, profile.onPowerupAmountChanged.subscribe([me] {
            if (me) {
                me->RefreshUpgrade();
            }
        }));
    RefreshUpgrade();
}

void UIUpgradeButtonNew::onDisable() {
    amountChanged_.reset();
}

void UIUpgradeButtonNew::Init() {
    const UpgradeNew* row = UpgradesNew::Find(type);
    // Without a row the template's own icon and texts stay.
    if (!row) {
        return;
    }
    if (icon) {
        icon->setSpriteName(row->iconName);
    }
    if (title) {
        title->setText(UtilsNew::toUpper(Strings::Get(row->name)));
    }
    if (priceLabel) {
        priceLabel->setText(std::to_string(row->getPrice(0)));
    }
    RefreshUpgrade();
}

void UIUpgradeButtonNew::RefreshUpgrade() {
    if (ownedLabel) {
        ownedLabel->setText(Strings::Get(LanguageKey::UPGRADES_HELPER_YOU_HAVE) + " " +
                            std::to_string(PlayerInfoNew::Instance().GetUpgradeAmount(type)));
    }
}

void UIUpgradeButtonNew::OnClick() {
    const UpgradeNew* row = UpgradesNew::Find(type);
    if (!row) {
        return;
    }
    if (icon) {
        icon->setSpriteName(row->iconName);
    }
    engine::Ref<UIUpgradeButtonNew> me(this);
    // The popup gets the same price, getPrice(0), as the button's label. The callback may run
    // after the button is gone, hence the Ref.
    ShopManagerNew::Instance().SetShopType(row->name, row->iconName, 1, kCoinsUnlock,
                                           std::to_string(row->getPrice(0)), [me] {
                                               if (me) {
                                                   me->Buy();
                                               }
                                           });
}

void UIUpgradeButtonNew::Buy() {
    // Set before the request, so that an answer given within the call is not overwritten.
    purchasing = true;
    PurchaseHandlerNew::Instance().PurchaseUpgrade(type, true, *this);
}

// The count is not updated here, as the amount event does that.
void UIUpgradeButtonNew::PurchaseSuccessful() {
    purchasing = false;
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->ClosePopup();
    }
}
