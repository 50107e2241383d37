#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/progression/OnlineRewardNew.h"

#include <vector>

// A stretch of the day's online time: reached once the time passes its deadline.
struct OnlineZoneNew {
    std::vector<OnlineRewardNew> rewards;
    // Seconds of the day's online time.
    int deadline = 0;

    void fields(engine::FieldVisitor& v) {
        v("rewards", rewards);
        v("deadline", deadline);
    }
};
