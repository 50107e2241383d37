#include "game/progression/PurchaseHandlerNew.h"

engine::Event<>& PurchaseHandlerNew::onUpgradePurchase() {
    static engine::Event<> event;
    return event;
}

engine::EventHandle PurchaseHandlerNew::AddOnUpgradePurchase(std::function<void()> callback) {
    return onUpgradePurchase().subscribe(std::move(callback));
}

void PurchaseHandlerNew::RemoveOnUpgradePurchase(engine::EventHandle handle) {
    onUpgradePurchase().unsubscribe(handle);
}

void PurchaseHandlerNew::TriggerUpgradePurchase() {
    onUpgradePurchase().raise();
}

std::size_t PurchaseHandlerNew::UpgradePurchaseListeners() {
    return onUpgradePurchase().size();
}
