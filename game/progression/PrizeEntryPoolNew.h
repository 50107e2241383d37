#pragma once

#include "game/progression/PrizeEntryNew.h"

#include <vector>

// One pool of a chest: a chest rolls one prize from each pool it uses.
struct PrizeEntryPoolNew {
    std::vector<PrizeEntryNew> prizeEntries;

    // The prize by weight, for r in [0, 1].
    PrizeEntryNew Roll(float r) const;
    PrizeEntryNew Roll() const;
    // An empty pool is logged and gets one prize worth nothing.
    static PrizeEntryPoolNew Parse(const nlohmann::ordered_json& object);
};
