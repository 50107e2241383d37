#pragma once

#include <string>

// What the shortage popup shows: the last shortage the spending handler met.
struct InAppManagerPopupDataNew {
    // The shortage arose inside a popup (the shortage popup then returns to it).
    bool lastIsPopup = false;
    std::string popupTitle;
    // Coins when set, keys otherwise.
    bool isCoins = false;
    std::string popupDescription;
};
