/*
 * Pairs the numeric kind of a celebration reward with its text name through an EnumNames
 * specialisation.
 */
#pragma once

#include "game/core/EnumNames.h"

// What a reward waiting for the celebration popup gives.
enum class CelebrationRewardTypeNew {
    // The kind a fresh CelebrationRewardNew starts with.
    _notset = 0,
    coins = 1,
    powerup = 2,
    symbol = 3,
    trophy = 4,
    medal = 5,
    keys = 6,
    specialHelm = 7,
    character = 8,
    highscore = 9,
    topRun = 10,
};

// Rows name their enumerator explicitly, so a new kind needs a row of its own here.
template <> struct EnumNames<CelebrationRewardTypeNew> {
    using T = CelebrationRewardTypeNew;
    static constexpr EnumMember<T> members[] = {
        {"_notset", T::_notset},     {"coins", T::coins},
        {"powerup", T::powerup},     {"symbol", T::symbol},
        {"trophy", T::trophy},       {"medal", T::medal},
        {"keys", T::keys},           {"specialHelm", T::specialHelm},
        {"character", T::character}, {"highscore", T::highscore},
        {"topRun", T::topRun},
    };
};
