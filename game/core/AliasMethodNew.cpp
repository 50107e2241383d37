/*
 * Builds a table in which each column holds its own index and at most one alias, so next() needs
 * just one column pick and one comparison. The generator is not owned and must outlive this
 * object.
 */
#include "game/core/AliasMethodNew.h"

#include <stdexcept>

AliasMethodNew::AliasMethodNew(const std::vector<double>& prob, engine::SeededRandom* rand)
    : rand_(rand), length_(static_cast<int>(prob.size())) {
    if (!rand) {
        throw std::invalid_argument("rand");
    }
    if (prob.empty()) {
        throw std::out_of_range("Probability vector must be nonempty.");
    }
    const std::size_t n = prob.size();
    probability_.assign(n, 0);
    alias_.assign(n, 0);
    std::vector<double> scaled(n);
    std::vector<int> small;
    std::vector<int> large;
    for (std::size_t i = 0; i < n; ++i) {
        // Scaled so that an average weight is 1, one full column.
        scaled[i] = prob[i] * static_cast<double>(n);
        (scaled[i] < 1 ? small : large).push_back(static_cast<int>(i));
    }
    // Each small column is topped up by a large one. {0.75, 0.25} scales to {1.5, 0.5}: column 1
    // keeps 0.5 with alias 0, and column 0 drops to 1.
    while (!small.empty() && !large.empty()) {
        int l = small.back();
        small.pop_back();
        int g = large.back();
        large.pop_back();
        auto li = static_cast<std::size_t>(l);
        auto gi = static_cast<std::size_t>(g);
        probability_[li] = scaled[li];
        alias_[li] = g;
        scaled[gi] = scaled[gi] - (1 - scaled[li]);
        (scaled[gi] < 1 ? small : large).push_back(g);
    }
    // Rounding can leave columns here; they count as full.
    for (int i : small) {
        probability_[static_cast<std::size_t>(i)] = 1;
    }
    for (int i : large) {
        probability_[static_cast<std::size_t>(i)] = 1;
    }
}

int AliasMethodNew::next() {
    // Column first, then fraction: swapping the draws changes the results for a given seed.
    int i = rand_->next(length_);
    double u = rand_->nextDouble();
    auto column = static_cast<std::size_t>(i);
    return u < probability_[column] ? i : alias_[column];
}
