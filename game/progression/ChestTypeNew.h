#pragma once

// Chest kinds, how a chest is paid and what a prize pays.
enum class ChestTypeNew { Normal = 0, Sliver = 1, Gold = 2, View = 3, Free = 4, GameNew = 5, None = 6 };
enum class UnlockTypeNew { coin = 0, key = 1, view = 2, free = 3 };
enum class PrizeEntryTypeNew { Coin = 0, Key = 1, Exp = 2, None = 3 };
