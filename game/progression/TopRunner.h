#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>

// One entry of a leaderboard list. The tip rows use the ranks -1, -2 and -3 for the
// gold, silver and bronze titles.
struct TopRunner {
    int rank = -1;
    int highestScore = 0;
    std::string userName;

    void fields(engine::FieldVisitor& v) {
        v("rank", rank);
        v("highestScore", highestScore);
        v("userName", userName);
    }
};
