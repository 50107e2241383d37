/*
 * Defines the event levels, each with the same numeric value as the number in its name, and a
 * table giving their text names. The enum is also lifted into the global namespace, where the
 * queued event record uses it unqualified.
 */
#pragma once

#include "game/core/EnumNames.h"

#include <array>

namespace Zenpa {

// Level of an analytics event; the game always sends level 0.
enum class EventLevel {
    Level_0 = 0,
    Level_1 = 1,
    Level_2 = 2,
    Level_3 = 3,
    Level_4 = 4,
    Level_5 = 5,
    Level_6 = 6,
    Level_7 = 7,
    Level_8 = 8,
    Level_9 = 9,
    Level_10 = 10
};

} // namespace Zenpa

using Zenpa::EventLevel;

// Stays outside Zenpa because a specialization must be declared in a namespace that encloses its
// primary template.
template <> struct EnumNames<Zenpa::EventLevel> {
    using E = Zenpa::EventLevel;
    // The count is written by hand: a further level needs its own row and a count of 12, since
    // more rows than the count do not compile.
    static constexpr std::array<EnumMember<E>, 11> members{{{"Level_0", E::Level_0},
                                                            {"Level_1", E::Level_1},
                                                            {"Level_2", E::Level_2},
                                                            {"Level_3", E::Level_3},
                                                            {"Level_4", E::Level_4},
                                                            {"Level_5", E::Level_5},
                                                            {"Level_6", E::Level_6},
                                                            {"Level_7", E::Level_7},
                                                            {"Level_8", E::Level_8},
                                                            {"Level_9", E::Level_9},
                                                            {"Level_10", E::Level_10}}};
};
