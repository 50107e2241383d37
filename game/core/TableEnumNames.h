/*
 * Pairs the enumerators of two table enumerations with their text by specialising EnumNames, so
 * generic code can reach either list through EnumNames<T>::members.
 */
#pragma once

#include "game/core/CharactersNew.h"
#include "game/core/EnumNames.h"
#include "game/core/HelmetsNew.h"

// Member names of the table enumerations that the profile stores by name.
template <> struct EnumNames<CharactersNew::CharacterType> {
    using C = CharactersNew::CharacterType;
    // Stored profiles hold these strings, so changing one leaves text already written with the old
    // spelling without a match.
    static constexpr EnumMember<C> members[] = {
        {"WoodMan", C::WoodMan}, {"FrogMan", C::FrogMan},   {"MissCup", C::MissCup},
        {"TreeMan", C::TreeMan}, {"SharkMan", C::SharkMan}, {"None", C::None},
    };
};

template <> struct EnumNames<HelmetsBase::HelmType> {
    using H = HelmetsBase::HelmType;
    static constexpr EnumMember<H> members[] = {
        {"notset", H::notset}, {"normal", H::normal},   {"bouncer", H::bouncer}, {"snowhelm", H::snowhelm},
        {"miami", H::miami},   {"monster", H::monster}, {"rome", H::rome},       {"star", H::star},
    };
};
