#pragma once

#include <array>
#include <string>
#include <string_view>

// Chest kinds, how a chest is paid and what a prize pays.
enum class ChestTypeNew { Normal = 0, Sliver = 1, Gold = 2, View = 3, Free = 4, GameNew = 5, None = 6 };
enum class UnlockTypeNew { coin = 0, key = 1, view = 2, free = 3 };
enum class PrizeEntryTypeNew { Coin = 0, Key = 1, Exp = 2, None = 3 };

// The names the tables and the log lines use; the number for a value outside the enumeration.
inline std::string ChestTypeName(ChestTypeNew kind) {
    static constexpr std::array<std::string_view, 7> kNames = {"Normal", "Sliver",  "Gold", "View",
                                                               "Free",   "GameNew", "None"};
    const auto i = static_cast<std::size_t>(kind);
    return i < kNames.size() ? std::string(kNames[i]) : std::to_string(i);
}
inline std::string PrizeEntryTypeName(PrizeEntryTypeNew kind) {
    static constexpr std::array<std::string_view, 4> kNames = {"Coin", "Key", "Exp", "None"};
    const auto i = static_cast<std::size_t>(kind);
    return i < kNames.size() ? std::string(kNames[i]) : std::to_string(i);
}
