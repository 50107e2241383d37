#pragma once

#include "engine/core/Random.h"

#include <vector>

// Draws an index from a fixed discrete distribution in constant time per draw
// (Vose's alias method). The weights are expected to sum to 1.
class AliasMethodNew {
public:
    // Throws std::invalid_argument without a generator and std::out_of_range for no weights.
    AliasMethodNew(const std::vector<double>& prob, engine::SeededRandom* rand);
    int next();

    const std::vector<double>& probability() const { return probability_; }
    const std::vector<int>& alias() const { return alias_; }

private:
    std::vector<double> probability_;
    std::vector<int> alias_;
    engine::SeededRandom* rand_;
    int length_;
};
