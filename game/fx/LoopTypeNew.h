#pragma once

// The kinds of long-running sound the sound manager can select.
enum class LoopTypeNew {
    flypack = 0,
    magnet = 1,
    revive = 2,
    unlock = 3,
    start = 4,
    chestopen = 5,
    chestshow = 6,
    ingame = 7,
    topmenu = 8,
    none = 9
};
