/*
 * Plain data for one wheel segment, visited by field name.
 */
#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>

// One lucky-wheel segment's prize.
struct WheelRewardNew {
    // Each value is written out, so a kind inserted between two others does not renumber those
    // after it.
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

    void fields(engine::FieldVisitor& v) {
        v("probability", probability);
        v("type", type);
        v("count", count);
        v("icon", icon);
    }
};
