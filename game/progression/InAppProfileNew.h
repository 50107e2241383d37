#pragma once

#include "game/progression/InAppDataNew.h"

#include <string>

// One real-money store product as the shop lists it. Nothing in the game buys it: the
// row only says what it would grant and what it costs.
struct InAppProfileNew {
    int amountOfCoins = 0;
    bool validInApp = true;
    int amountOfKeys = 0;
    std::string price;
    int amountOfHelmets = 0;
    float priceAmount = 0;
    int amountOfHeadstarts = 0;
    bool isConsumable = false;
    int amountOfScoreboosters = 0;
    InAppDataNew::DataType type = InAppDataNew::DataType::None;
    bool removeAd = false;
    std::string iconName;
    std::string description;
    // The store's product identifier.
    std::string title;

    // A copy of what the product grants and shows; the price as a number and the
    // consumable flag keep their defaults.
    static InAppProfileNew getInAppProfileClone(const InAppProfileNew& product);
};
