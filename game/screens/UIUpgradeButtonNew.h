#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/PropTypeNew.h"
#include "game/progression/IPurchaseHandlerNew.h"

#include <string>

namespace engine {
class UILabel;
class UISprite;
} // namespace engine

// A consumable's buy button: its icon, name, price and how many the player holds; a tap
// opens the buy popup, whose confirmation buys one.
class UIUpgradeButtonNew : public engine::Component, public IPurchaseHandlerNew {
    ENGINE_COMPONENT(UIUpgradeButtonNew)

    static constexpr int kCoinsUnlock = 1;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void Init();
    void OnClick();
    void Buy();
    void RefreshUpgrade();
    void PurchaseSuccessful() override;
    void PurchaseFailure() override { purchasing = false; }

    // The kind by name, as templates give it.
    std::string kind;
    PropTypeNew type = PropTypeNew::_notset;
    bool purchasing = false;
    engine::Ref<engine::UISprite> icon;
    engine::Ref<engine::UILabel> title;
    engine::Ref<engine::UILabel> priceLabel;
    engine::Ref<engine::UILabel> ownedLabel;

private:
    engine::Subscription amountChanged_;
};
