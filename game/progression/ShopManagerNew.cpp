/*
 * Keeps the single shop state, built on first use, and passes a purchase to the buy popup through
 * it.
 */
#include "game/progression/ShopManagerNew.h"

#include "game/ui_framework/UIScreenControllerNew.h"

namespace {
std::unique_ptr<ShopManagerNew>& slot() {
    static std::unique_ptr<ShopManagerNew> instance;
    return instance;
}
} // namespace

ShopManagerNew& ShopManagerNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<ShopManagerNew>();
    }
    return *slot();
}

// References taken earlier from Instance() dangle after this; the next call builds a new state.
void ShopManagerNew::ResetInstance() {
    slot().reset();
}

void ShopManagerNew::SetShopType(LanguageKey title, const std::string& icon, int amount, int unlockType,
                                 const std::string& price, std::function<void()> callback) {
    // Stored before the push, so the popup finds its data.
    popupData = ShopPopupDataNew{std::move(callback), title, unlockType, icon, price, amount};
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->PushPopup(kBuyPopup);
    }
}
