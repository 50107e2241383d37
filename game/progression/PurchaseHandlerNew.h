#pragma once

#include "engine/core/Event.h"
#include "game/core/CharactersNew.h"
#include "game/core/HelmetsNew.h"
#include "game/core/PropTypeNew.h"
#include "game/progression/ChestTypeNew.h"
#include "game/progression/ICharacterPurchaseHandlerNew.h"
#include "game/progression/IPurchaseHandlerNew.h"
#include "game/progression/InAppDataNew.h"

#include <functional>
#include <memory>

// Every spending of coins and keys in the menus. A buy checks the balance, charges it,
// changes the profile, reports the spending to the missions and tells the buyer, all
// before it returns; a short balance opens the shortage popup and reports failure.
class PurchaseHandlerNew {
public:
    static constexpr const char* kCelebrationPopup = "CelebrationPopup";

    static PurchaseHandlerNew& Instance();
    static void ResetInstance();

    // Raised after an upgrade or consumable was bought; shared by every handler object.
    static engine::EventHandle AddOnUpgradePurchase(std::function<void()> callback);
    // Removing a handle that is not joined changes nothing.
    static void RemoveOnUpgradePurchase(engine::EventHandle handle);
    static void TriggerUpgradePurchase();
    static std::size_t UpgradePurchaseListeners();

    void PurchaseChest(ChestTypeNew chestType, IPurchaseHandlerNew& sender);
    void PurchaseUpgrade(PropTypeNew type, bool isPopup, IPurchaseHandlerNew& sender);
    void PurchaseUpgradeFree(PropTypeNew type);
    // `manager` (the character screen) may be null.
    void PurchaseCharacter(CharactersNew::CharacterType characterType, int themeIndex, bool isPopup,
                           const std::function<void()>& buySuccessCallBack,
                           ICharacterPurchaseHandlerNew* manager = nullptr);
    void PurchaseHelmetTheme(HelmetsBase::HelmType helmetType, IPurchaseHandlerNew& handler);
    void PurchaseHelmet(HelmetsBase::HelmType helmetType, IPurchaseHandlerNew& handler);
    // A pack of `number` hoverboards at the price the pack button shows.
    void PurchaseHelmet(int number, IPurchaseHandlerNew& handler);
    void PurchaseCoinsIfNeeded(int amountToSaveMe);
    void PurchaseKeysIfNeeded(int amountToSaveMe);

    // The price of a hoverboard pack, as shown and as charged: -1 when the table has none.
    static int HelmetPackPrice(int number);

private:
    enum class Currency { Coins, Keys };
    // Charges `price` of the currency and reports it; false (nothing charged) when the
    // price is negative or the balance short, the shortage popup opened in the latter case.
    bool Charge(Currency currency, int price, bool isPopup, int taskToIgnore = -1);
    // What a bought or given upgrade changes and reports, beyond the charge.
    static void Grant(PropTypeNew type, bool bought);
    static void ShowShortage(int cost, bool isPopup, InAppDataNew::DataType type);
    static void QueueCelebration();
    static engine::Event<>& onUpgradePurchase();
};
