#pragma once

#include "game/core/LanguageKey.h"

#include <functional>
#include <string>

// What the buy popup asks the player to confirm.
struct ShopPopupDataNew {
    std::function<void()> buyCallback;
    LanguageKey title = LanguageKey::NULL_;
    // 0 real money, 1 coins, 2 keys.
    int unlockType = 0;
    std::string icon;
    std::string price;
    int num = 0;
};
