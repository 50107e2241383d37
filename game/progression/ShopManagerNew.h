#pragma once

#include "game/progression/ChestTypeNew.h"
#include "game/progression/ShopPopupDataNew.h"
#include "game/progression/TimeCoolDownNew.h"

#include <memory>
#include <optional>

// Shop state shared by the shop screens: the free chest's three-hour cool-down, the
// chest kind the chest popups work on, the tab the shop opens on and the buy popup's data.
class ShopManagerNew {
public:
    static constexpr const char* kBuyPopup = "BuyPopup";
    static constexpr int kFreeChestSeconds = 10800;

    static ShopManagerNew& Instance();
    static void ResetInstance();

    void SetNewTime() { freeCoolDown.SetCoolDownTime(); }
    void ForceCoolingDownOver() { freeCoolDown.ForceCoolingDownOver(); }
    bool IsCoolingDownOver() const { return freeCoolDown.IsCoolingDownOver(); }
    std::string GetCoolingDownTime() const { return freeCoolDown.GetCoolingDownTime3(); }

    // Records the purchase to confirm and shows the buy popup when a screen controller exists.
    void SetShopType(LanguageKey title, const std::string& icon, int amount, int unlockType,
                     const std::string& price, std::function<void()> callback);
    const std::optional<ShopPopupDataNew>& GetShopPopupData() const { return popupData; }

    int barIndex = 0;
    ChestTypeNew curChestType = ChestTypeNew::Normal;

private:
    TimeCoolDownNew freeCoolDown{"FreeChestCoolingDown", kFreeChestSeconds};
    std::optional<ShopPopupDataNew> popupData;
};
