/*
 * Numbers the build types from 0 to 4 and pairs each with its text name in a compile-time table.
 */
#pragma once

#include "game/core/EnumNames.h"

#include <array>

namespace Zenpa {

enum class BuildType { Base = 0, Alpha = 1, Beta = 2, RC = 3, Release = 4 };

} // namespace Zenpa

template <> struct EnumNames<Zenpa::BuildType> {
    using E = Zenpa::BuildType;
    static constexpr std::array<EnumMember<E>, 5> members{
        {{"Base", E::Base}, {"Alpha", E::Alpha}, {"Beta", E::Beta}, {"RC", E::RC}, {"Release", E::Release}}};
};
