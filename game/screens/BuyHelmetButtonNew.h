#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/IPurchaseHandlerNew.h"

namespace engine {
class UILabel;
} // namespace engine

// The hoverboard pack button: `number` hoverboards at the price it shows, which is the
// price the spending handler charges.
class BuyHelmetButtonNew : public engine::Component, public IPurchaseHandlerNew {
    ENGINE_COMPONENT(BuyHelmetButtonNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void OnBuyClick();
    void OnFreeViewClick();
    void PurchaseSuccessful() override;
    void PurchaseFailure() override { purchasing = false; }

    int number = 3;
    bool purchasing = false;
    engine::Ref<engine::UILabel> priceLabel;
};
