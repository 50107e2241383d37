#pragma once

#include "game/progression/ChestTypeNew.h"

#include <optional>

// A chest the player was given and has not opened yet. The giver (the chest preview once
// the chest is paid for, game over after a run that picked chests) records it and then
// shows "Box_Open"; the opening popup takes it once and pays its prizes. A popup shown
// again without a new grant finds none and pays nothing.
class ChestGrantNew {
public:
    struct Grant {
        ChestTypeNew kind = ChestTypeNew::None;
        // The run's chest positions (bit i = the i-th chest of the run); run chests only.
        unsigned chestMask = 0;
    };

    // A chest of the kind, which also becomes the shop's current chest kind.
    static void GrantChest(ChestTypeNew kind);
    // The chests picked in a run (the run statistics' chest mask); a mask without a set
    // bit grants nothing and answers false.
    static bool GrantRunChests(int chestMask);
    // The grant waiting to be opened, removed; none when nothing was granted since.
    static std::optional<Grant> Take();
    static bool Pending() { return pending().has_value(); }
    static void Reset() { pending().reset(); }

private:
    static std::optional<Grant>& pending();
};
