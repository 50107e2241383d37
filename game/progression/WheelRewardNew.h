#pragma once

#include <string>

// One lucky-wheel segment's prize.
struct WheelRewardNew {
    enum class Type {
        CoinNew = 0,
        Key = 1,
        Scorebooster = 2,
        Headstart = 3,
        LeeSymbol = 4,
        TurtlefokSymbol = 5
    };

    float probability = 0;
    Type type = Type::CoinNew;
    int count = 0;
    std::string icon;
};
