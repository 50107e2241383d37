#pragma once

#include "game/progression/PrizeEntryPoolNew.h"

#include <functional>
#include <vector>

// One chest kind: its price and the pools it rolls one prize from each.
struct ChestNew {
    ChestTypeNew type = ChestTypeNew::Normal;
    UnlockTypeNew unlockType = UnlockTypeNew::coin;
    int price = 0;
    std::vector<PrizeEntryPoolNew> PrizeEntryses;
    int entryCount = 0;

    // One prize of each of the first entryCount pools, with the amount drawn.
    std::vector<PrizeEntryNew> Roll() const;
    // The same with the weights' draw and the amount's draw given (for scripted rolls).
    std::vector<PrizeEntryNew> Roll(const std::function<float()>& weightDraw,
                                    const std::function<int(int, int)>& amountDraw) const;
    // Throws when a key is missing or fewer pools than entryCount are given.
    static ChestNew Parse(const nlohmann::ordered_json& object);
};
