#pragma once

#include "engine/core/Event.h"

#include <functional>

// Purchases in the menus. For now only the notification that an upgrade was bought,
// which the footer's badges follow.
class PurchaseHandlerNew {
public:
    static engine::EventHandle AddOnUpgradePurchase(std::function<void()> callback);
    // Removing a handle that is not joined changes nothing.
    static void RemoveOnUpgradePurchase(engine::EventHandle handle);
    // Raised by whoever completes an upgrade purchase.
    static void TriggerUpgradePurchase();
    static std::size_t UpgradePurchaseListeners();

private:
    static engine::Event<>& onUpgradePurchase();
};
