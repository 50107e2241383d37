/*
 * Gives each power-up or item kind a fixed number and a text name. The names sit in a table apart
 * from the enum, so a new kind has to be added in both places.
 */
#pragma once

#include "game/core/EnumNames.h"

// Power-up and item kinds; they key the upgrade table and the profile's stock and tiers.
enum class PropTypeNew {
    // Zero, so a value-initialised PropTypeNew{} reads as not set. Every number is written out, so
    // inserting a line does not shift the others.
    _notset = 0,
    helmet = 1,
    headstart500 = 2,
    headstart2000 = 3,
    chest = 4,
    superchest = 5,
    flypack = 6,
    supershoes = 7,
    coinmagnet = 8,
    letters = 9,
    doubleMultiplier = 10,
    skiptask1 = 11,
    skiptask2 = 12,
    skiptask3 = 13,
    doubleCoins = 14,
    scorebooster = 15,
    easteregg = 16,
    gem = 17,
    springJump = 18,
    boundJump = 19,
    headstartLong = 20,
    headstart = 21,
    mysteryPowerup = 22,
    doubleCoinsMysteryPowerup = 23,
    plusMultiplier = 24,
    characterLetter = 25,
};

template <> struct EnumNames<PropTypeNew> {
    using P = PropTypeNew;
    // The strings repeat the enumerators' spelling, case included, in numeric order from 0 to 25.
    // The language does not check the table against the enum: a kind left out still compiles but
    // has no name here.
    static constexpr EnumMember<P> members[] = {
        {"_notset", P::_notset},
        {"helmet", P::helmet},
        {"headstart500", P::headstart500},
        {"headstart2000", P::headstart2000},
        {"chest", P::chest},
        {"superchest", P::superchest},
        {"flypack", P::flypack},
        {"supershoes", P::supershoes},
        {"coinmagnet", P::coinmagnet},
        {"letters", P::letters},
        {"doubleMultiplier", P::doubleMultiplier},
        {"skiptask1", P::skiptask1},
        {"skiptask2", P::skiptask2},
        {"skiptask3", P::skiptask3},
        {"doubleCoins", P::doubleCoins},
        {"scorebooster", P::scorebooster},
        {"easteregg", P::easteregg},
        {"gem", P::gem},
        {"springJump", P::springJump},
        {"boundJump", P::boundJump},
        {"headstartLong", P::headstartLong},
        {"headstart", P::headstart},
        {"mysteryPowerup", P::mysteryPowerup},
        {"doubleCoinsMysteryPowerup", P::doubleCoinsMysteryPowerup},
        {"plusMultiplier", P::plusMultiplier},
        {"characterLetter", P::characterLetter},
    };
};
