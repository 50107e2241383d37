/*
 * Numbers the kinds of reward explicitly; the values jump from 9 to 12.
 */
#pragma once

// What an achievement pays.
enum class RewardTypeNew {
    notset = 0,
    coins = 1,
    keys = 2,
    viewcoins = 3,
    viewkeys = 4,
    dailycoins = 5,
    dailykeys = 6,
    doublecoins = 7,
    headstart2000 = 8,
    scorebooster = 9,
    helmet = 12,
};
