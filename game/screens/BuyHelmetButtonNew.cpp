/*
 * Sells a pack whose size, number, decides the price shown, the purchase requested and the amount
 * granted on success. The purchasing flag blocks further clicks until the handler reports success
 * or failure.
 */
#include "game/screens/BuyHelmetButtonNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/PurchaseHandlerNew.h"

ENGINE_REGISTER_COMPONENT(BuyHelmetButtonNew);

void BuyHelmetButtonNew::fields(engine::FieldVisitor& v) {
    v("number", number);
    v("priceLabel", priceLabel);
}

void BuyHelmetButtonNew::awake() {
    if (priceLabel) {
        // Written once, so a later change of number does not update the label.
        priceLabel->setText(std::to_string(PurchaseHandlerNew::HelmetPackPrice(number)));
    }
    engine::Ref<BuyHelmetButtonNew> me(this);
    if (auto* button = gameObject().getComponent<engine::UIButton>()) {
        button->clicked.subscribe([me] {
            if (me) {
                me->OnBuyClick();
            }
        });
    }
}

void BuyHelmetButtonNew::OnBuyClick() {
    if (purchasing) {
        return;
    }
    // Set before the call, so that a result reported from inside it can clear the flag; set
    // afterwards, it would stay true and block the button.
    purchasing = true;
    PurchaseHandlerNew::Instance().PurchaseHelmet(number, *this);
}

void BuyHelmetButtonNew::OnFreeViewClick() {
    engine::Log::info("---------------------未接广告SDK--------------------");
}

void BuyHelmetButtonNew::PurchaseSuccessful() {
    purchasing = false;
    PlayerInfoNew::Instance().IncreaseUpgradeAmount(PropTypeNew::helmet, number);
}
