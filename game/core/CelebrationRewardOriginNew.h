/*
 * Pairs the numeric source of a celebration reward with its text name through an EnumNames
 * specialisation.
 */
#pragma once

#include "game/core/EnumNames.h"

// Where a reward waiting for the celebration popup came from.
enum class CelebrationRewardOriginNew {
    // What a fresh CelebrationRewardNew holds until its origin is set.
    Notset = 0,
    ChestNew = 1,
    SuperChest = 2,
    CharacterUnlock = 3,
    HelmetUnlock = 4,
    NewHighScore = 5,
    ChestMini = 6,
};

// An enumerator added above needs its own row here to have a name.
template <> struct EnumNames<CelebrationRewardOriginNew> {
    using O = CelebrationRewardOriginNew;
    static constexpr EnumMember<O> members[] = {
        {"Notset", O::Notset},
        {"ChestNew", O::ChestNew},
        {"SuperChest", O::SuperChest},
        {"CharacterUnlock", O::CharacterUnlock},
        {"HelmetUnlock", O::HelmetUnlock},
        {"NewHighScore", O::NewHighScore},
        {"ChestMini", O::ChestMini},
    };
};
