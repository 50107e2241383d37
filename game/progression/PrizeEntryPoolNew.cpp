/*
 * Builds a pool from its table row and draws one entry, with odds in proportion to the weights.
 * The entry comes back with its range as read; no amount is drawn here.
 */
#include "game/progression/PrizeEntryPoolNew.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/progression/TableJsonNew.h"

PrizeEntryNew PrizeEntryPoolNew::Roll(float r) const {
    if (prizeEntries.empty()) {
        return PrizeEntryNew{};
    }
    float sum = 0;
    for (const auto& e : prizeEntries) {
        sum += e.weight;
    }
    // Weights 1, 3 and 6 sum to 10, so r = 0.35 sets the goal at 3.5. The running sum goes 1, then
    // 4, and the second entry wins.
    const float goal = sum * r;
    float running = 0;
    for (const auto& e : prizeEntries) {
        running += e.weight;
        if (running >= goal) {
            return e;
        }
    }
    // Reached when no running sum meets the goal, as with r above 1.
    return prizeEntries.front();
}

PrizeEntryNew PrizeEntryPoolNew::Roll() const {
    return Roll(engine::Random::value());
}

PrizeEntryPoolNew PrizeEntryPoolNew::Parse(const nlohmann::ordered_json& o) {
    PrizeEntryPoolNew pool;
    const auto& entries = TableJsonNew::at(o, "prizeEntries");
    if (!entries.is_array()) {
        throw std::runtime_error("\"prizeEntries\" is not a list");
    }
    for (const auto& entry : entries) {
        pool.prizeEntries.push_back(PrizeEntryNew::Parse(entry));
    }
    if (pool.prizeEntries.empty()) {
        engine::Log::error("A chest pool has no prizes; it pays 0");
        pool.prizeEntries.push_back(PrizeEntryNew{});
    }
    return pool;
}
