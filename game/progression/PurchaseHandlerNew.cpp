/*
 * Sells chests, upgrades, characters and helmets, and tells the caller's handler how it went. A
 * purchase looks up its price in the tables and passes it to Charge, which takes the coins or keys
 * from the profile and counts the spending for the missions. Goods are granted, or success is
 * reported, only after the payment went through. A balance that is too low leads to ShowShortage
 * instead. Characters unlocked by ads bypass Charge and are checked against the videos counted in
 * the profile.
 */
#include "game/progression/PurchaseHandlerNew.h"

#include "engine/core/Log.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/InAppManagerNew.h"
#include "game/progression/NotificationsObserverNew.h"
#include "game/progression/PrizeModel.h"
#include "game/progression/TasksManagerNew.h"
#include "game/progression/UpgradesNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <array>
#include <string>

namespace {

using T = TaskTargetNew;
using CharUnlock = CharactersNew::UnlockTypeNew;
using HelmUnlock = HelmetsBase::UnlockTypeNew;

// Both lists are indexed by the value of their unlock enum and serve the log messages only, so
// they must follow the enums' order.
constexpr std::array<const char*, 6> kCharacterUnlockNames = {"free", "symbols",      "coins",
                                                              "keys", "subscription", "ads"};
constexpr std::array<const char*, 5> kHelmetUnlockNames = {"alwaysUnlocked", "free", "coins",
                                                           "hiddenUntillUnlocked", "keys"};

template <std::size_t N> std::string unlockName(const std::array<const char*, N>& names, int value) {
    // A value outside the list is printed as its number, so 9 gives "9".
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)]
                                                             : std::to_string(value);
}

// taskToIgnore is the index of a task that this report should not advance; the default of -1
// matches none.
void report(TaskTargetNew target, int amount, int taskToIgnore = -1) {
    TasksManagerNew::Instance().PlayerDidThis(target, amount, taskToIgnore);
}

std::unique_ptr<PurchaseHandlerNew>& slot() {
    // A static inside a function is built on first use, so the handler does not depend on the
    // initialization order of other files.
    static std::unique_ptr<PurchaseHandlerNew> instance;
    return instance;
}

} // namespace

PurchaseHandlerNew& PurchaseHandlerNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<PurchaseHandlerNew>();
    }
    return *slot();
}

void PurchaseHandlerNew::ResetInstance() {
    // References obtained from Instance() dangle after this. The next call to Instance() builds a
    // new handler.
    slot().reset();
}

engine::Event<>& PurchaseHandlerNew::onUpgradePurchase() {
    // The event belongs to no handler object, so subscriptions outlive ResetInstance. A listener
    // that goes away must unsubscribe with the handle it was given.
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

void PurchaseHandlerNew::ShowShortage(int cost, bool isPopup, InAppDataNew::DataType type) {
    // Without a manager no popup appears, and callers get no sign of it.
    if (auto* manager = InAppManagerNew::instance()) {
        manager->SetupNativePopup(cost, isPopup, type);
    }
}

// The celebration popup pays what the profile holds for it; it goes to the head when
// other popups wait and is not queued twice at the head.
void PurchaseHandlerNew::QueueCelebration() {
    if (auto* ui = UIScreenControllerNew::Instance()) {
        ui->QueueChest();
    }
}

// Returns true only when the price has been taken; on false the balance is unchanged. A price of 0
// goes through even with an empty balance, and it too is reported as spending.
bool PurchaseHandlerNew::Charge(Currency currency, int price, bool isPopup, int taskToIgnore) {
    // A price below 0 would pay the buyer; the tables never mean it, so nothing is sold.
    if (price < 0) {
        engine::Log::warning("PurchaseHandlerNew refuses the price " + std::to_string(price));
        return false;
    }
    auto& profile = PlayerInfoNew::Instance();
    const bool coins = currency == Currency::Coins;
    const int balance = coins ? profile.amountOfCoins() : profile.amountOfKeys();
    if (balance < price) {
        // The popup receives the full price and not the gap: with 50 coins and a price of 80 it
        // gets 80.
        ShowShortage(price, isPopup, coins ? InAppDataNew::DataType::CoinNew : InAppDataNew::DataType::Key);
        return false;
    }
    if (coins) {
        profile.amountOfCoins(SatIntNew::sub(balance, price));
    } else {
        profile.amountOfKeys(SatIntNew::sub(balance, price));
    }
    // Spending is counted only after the balance has changed, so a refused purchase advances no
    // mission.
    report(coins ? T::SpendCoin : T::SpendKeys, price, taskToIgnore);
    return true;
}

void PurchaseHandlerNew::PurchaseChest(ChestTypeNew chestType, IPurchaseHandlerNew& sender) {
    const ChestNew* chest = PrizeModel::GetChest(chestType);
    if (!chest) {
        sender.PurchaseFailure();
        return;
    }
    // Only key and coin chests are charged; any other unlock type goes straight to success. The
    // chest's prizes are not granted here, so that is left to the sender.
    bool paid = true;
    if (chest->unlockType == UnlockTypeNew::key) {
        paid = Charge(Currency::Keys, chest->price, true);
    } else if (chest->unlockType == UnlockTypeNew::coin) {
        paid = Charge(Currency::Coins, chest->price, true);
    }
    if (paid) {
        sender.PurchaseSuccessful();
    } else {
        sender.PurchaseFailure();
    }
}

void PurchaseHandlerNew::PurchaseUpgrade(PropTypeNew type, bool isPopup, IPurchaseHandlerNew& sender) {
    const UpgradeNew* row = UpgradesNew::Find(type);
    auto& profile = PlayerInfoNew::Instance();
    const bool tiered = row && row->numberOfTiers != 0;
    // The next tier is one above the current one. With four tiers, a player at tier 2 is offered
    // tier 3, the last; at tier 3 the next would be 4, which is past the top. An upgrade without
    // tiers uses the price at index 0.
    const int tier = tiered ? SatIntNew::add(profile.GetCurrentTier(type), 1) : 0;
    // No row, or a tier past the top, gives -1, which Charge refuses.
    const bool pastTop = tiered && tier > row->numberOfTiers - 1;
    const int price = row && !pastTop ? row->getPrice(tier) : -1;
    // Each skip item maps to the index of the mission it skips. Charge passes it on, so that the
    // coins paid for skipping do not count towards that same mission.
    const int skipped = type == PropTypeNew::skiptask1   ? 0
                        : type == PropTypeNew::skiptask2 ? 1
                        : type == PropTypeNew::skiptask3 ? 2
                                                         : -1;
    if (!Charge(Currency::Coins, price, isPopup, skipped)) {
        sender.PurchaseFailure();
        return;
    }
    // The grant comes before both notifications, so a sender or listener that reads the profile
    // finds the new amount or tier.
    Grant(type, true);
    sender.PurchaseSuccessful();
    TriggerUpgradePurchase();
}

void PurchaseHandlerNew::PurchaseUpgradeFree(PropTypeNew type) {
    // Nothing is charged and no sender is told, but the listeners still hear of it. Passing false
    // leaves out the celebration popup and the tracked event, which belong to paid purchases.
    Grant(type, false);
    TriggerUpgradePurchase();
}

void PurchaseHandlerNew::Grant(PropTypeNew type, bool bought) {
    auto& profile = PlayerInfoNew::Instance();
    // The first group adds to a stock, while the powerups rise by one tier. Types not listed, such
    // as the skip items, change nothing here even though they were paid for through
    // PurchaseUpgrade.
    switch (type) {
    case PropTypeNew::helmet:
    case PropTypeNew::headstart500:
    case PropTypeNew::headstart2000:
    case PropTypeNew::scorebooster:
        profile.IncreaseUpgradeAmount(type, 1);
        // Of the four stock items, this one alone also counts towards a mission.
        if (type == PropTypeNew::headstart2000) {
            report(T::HaveHeadStartLarge, 1);
        }
        break;
    case PropTypeNew::chest:
        if (bought) {
            QueueCelebration();
        }
        // Counted for free chests as well as bought ones.
        report(T::BuyMysterybox, 1);
        break;
    case PropTypeNew::flypack:
    case PropTypeNew::supershoes:
    case PropTypeNew::coinmagnet:
    case PropTypeNew::letters:
    case PropTypeNew::doubleMultiplier:
        profile.IncreasePowerupTier(type);
        if (bought) {
            SDKManager::Instance().TrackEvent("UE", "button", "道具升级");
        }
        report(T::HaveUpgrades, 1);
        break;
    default:
        break;
    }
}

void PurchaseHandlerNew::PurchaseCharacter(CharactersNew::CharacterType characterType, int themeIndex,
                                           bool isPopup, const std::function<void()>& buySuccessCallBack,
                                           ICharacterPurchaseHandlerNew* manager) {
    // The manager is optional: with a null one the purchase still runs, but nobody is told the
    // outcome.
    auto fail = [manager] {
        if (manager) {
            manager->CharacterPurchaseFailure();
        }
    };
    auto found = CharactersNew::characterData.find(characterType);
    if (found == CharactersNew::characterData.end()) {
        fail();
        return;
    }
    const CharactersNew::Model& model = found->second;
    // When the character has a theme at this index, the theme's price and unlock type replace the
    // character's own, and the theme is what gets sold.
    auto theme = CharacterThemesNew::GetThemeForCharacter(characterType, themeIndex);
    const int price = theme ? theme->price : model.Price;
    const CharUnlock unlock = theme ? theme->unlockType : model.unlockType;
    auto& profile = PlayerInfoNew::Instance();
    // Free, symbol and subscription characters cannot be bought and are turned away before any
    // balance is touched.
    if (unlock != CharUnlock::coins && unlock != CharUnlock::keys && unlock != CharUnlock::ads) {
        engine::Log::warning("Cannot buy character with unlocktype: " +
                             unlockName(kCharacterUnlockNames, static_cast<int>(model.unlockType)));
        fail();
        return;
    }
    // The lambda borrows this call's locals by reference, so it must not be stored for later use.
    auto succeed = [&] {
        NotificationsObserverNew::Instance().NotifyNotificationDataChange(
            NotificationTypeNew::CharacterCanUnlock);
        if (manager) {
            manager->CharacterPurchaseSuccessful(characterType, themeIndex);
        }
    };
    if (unlock == CharUnlock::ads) {
        // Granted only once the character screen has counted its videos up to the price,
        // so a direct call cannot give the character away without them.
        if (price < 0 || profile.GetAdsUnlockCharacter(characterType) < price) {
            fail();
            return;
        }
        if (buySuccessCallBack) {
            buySuccessCallBack();
        }
        profile.CollectSymbol(characterType, price);
        succeed();
        return;
    }
    const bool coins = unlock == CharUnlock::coins;
    if (!Charge(coins ? Currency::Coins : Currency::Keys, price, isPopup)) {
        fail();
        return;
    }
    // The callback runs between payment and grant: it sees the reduced balance, but the character
    // or theme is not unlocked yet.
    if (buySuccessCallBack) {
        buySuccessCallBack();
    }
    // Only a coin purchase counts here, and only for a character that names a mission target of
    // its own.
    if (coins && model.taskTargetKey != T::None) {
        report(model.taskTargetKey, 1);
    }
    if (theme) {
        profile.UnlockTheme(characterType, themeIndex);
    } else {
        // Ownership is recorded as collected tokens. Without a theme, `price` is the character's
        // own price, the same number PrizeEntryTemplateNew::Total gives as the tokens needed, so
        // adding that many completes the set whatever was collected before.
        profile.CollectSymbol(characterType, price);
        report(T::HaveCharacters, 1);
    }
    succeed();
}

void PurchaseHandlerNew::PurchaseHelmetTheme(HelmetsBase::HelmType helmetType, IPurchaseHandlerNew& handler) {
    auto found = HelmetsBase::helmData.find(helmetType);
    if (found == HelmetsBase::helmData.end()) {
        handler.PurchaseFailure();
        return;
    }
    const HelmetsBase::Helm& helm = found->second;
    // Only coin and key helmets are sold here; every other unlock type is refused with a warning.
    if (helm.unlockType != HelmUnlock::coins && helm.unlockType != HelmUnlock::keys) {
        engine::Log::warning("Cannot buy helmet with unlocktype: " +
                             unlockName(kHelmetUnlockNames, static_cast<int>(helm.unlockType)));
        handler.PurchaseFailure();
        return;
    }
    if (!Charge(helm.unlockType == HelmUnlock::coins ? Currency::Coins : Currency::Keys, helm.price, false)) {
        handler.PurchaseFailure();
        return;
    }
    PlayerInfoNew::Instance().UnlockHelmet(helmetType);
    handler.PurchaseSuccessful();
}

void PurchaseHandlerNew::PurchaseHelmet(HelmetsBase::HelmType helmetType, IPurchaseHandlerNew& handler) {
    auto found = HelmetsBase::helmData.find(helmetType);
    if (found == HelmetsBase::helmData.end()) {
        handler.PurchaseFailure();
        return;
    }
    const HelmetsBase::Helm& helm = found->second;
    // Unlike PurchaseHelmetTheme, this accepts the other unlock types too: they skip both charges
    // and are unlocked at no cost.
    bool paid = true;
    if (helm.unlockType == HelmUnlock::keys) {
        paid = Charge(Currency::Keys, helm.price, true);
    } else if (helm.unlockType == HelmUnlock::coins) {
        paid = Charge(Currency::Coins, helm.price, true);
    }
    if (!paid) {
        handler.PurchaseFailure();
        return;
    }
    PlayerInfoNew::Instance().UnlockHelmet(helmetType);
    handler.PurchaseSuccessful();
}

int PurchaseHandlerNew::HelmetPackPrice(int number) {
    // The single price is read at index 0 and multiplied in 64 bits, so a large number cannot
    // overflow before narrowing: 3 helmets at 300 make 900. A missing row or a negative number
    // gives -1, while a number of 0 gives 0.
    const UpgradeNew* row = UpgradesNew::Find(PropTypeNew::helmet);
    const int each = row ? row->getPrice(0) : -1;
    if (each < 0 || number < 0) {
        return -1;
    }
    return SatIntNew::narrow(static_cast<std::int64_t>(each) * number);
}

void PurchaseHandlerNew::PurchaseHelmet(int number, IPurchaseHandlerNew& handler) {
    const int price = HelmetPackPrice(number);
    auto& profile = PlayerInfoNew::Instance();
    if (price < 0) {
        engine::Log::warning("PurchaseHandlerNew refuses the price " + std::to_string(price));
        handler.PurchaseFailure();
        return;
    }
    // The balance is tested here, ahead of Charge, so that the handler hears of the failure before
    // the shortage popup opens. Inside Charge the popup would come first.
    if (profile.amountOfCoins() < price) {
        handler.PurchaseFailure();
        ShowShortage(price, true, InAppDataNew::DataType::CoinNew);
        return;
    }
    // Both reasons for Charge to refuse, a negative price and a low balance, were ruled out above,
    // so its result is not read. The helmets are not added to the profile here; the handler learns
    // only that the pack was paid for.
    Charge(Currency::Coins, price, true);
    handler.PurchaseSuccessful();
}

void PurchaseHandlerNew::PurchaseCoinsIfNeeded(int amountToSaveMe) {
    // The balance is not compared with the amount, here or in the keys version below, so the
    // caller must decide beforehand that the player is short.
    ShowShortage(amountToSaveMe, true, InAppDataNew::DataType::CoinNew);
}

void PurchaseHandlerNew::PurchaseKeysIfNeeded(int amountToSaveMe) {
    ShowShortage(amountToSaveMe, true, InAppDataNew::DataType::Key);
}
