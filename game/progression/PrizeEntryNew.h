#pragma once

#include "game/progression/ChestTypeNew.h"

#include <nlohmann/json.hpp>

// One prize of a pool: an amount drawn from [min, max) of a kind, chosen by weight.
// After a roll both bounds hold the amount won.
struct PrizeEntryNew {
    int max = 0;
    PrizeEntryTypeNew itemType = PrizeEntryTypeNew::Coin;
    int min = 0;
    float weight = 0;

    // Throws on a missing key; a range with max below min is logged and pays 0.
    static PrizeEntryNew Parse(const nlohmann::ordered_json& object);
};
