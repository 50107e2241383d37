/*
 * Parses a chest row and rolls its prizes. Parse checks that the row has enough pools and keeps
 * the first entryCount of them; Roll then draws one entry from each and fixes its amount. The
 * random sources are passed in, so the plain Roll and a scripted one share the same steps.
 */
#include "game/progression/ChestNew.h"

#include "engine/core/Random.h"
#include "game/progression/TableJsonNew.h"

#include <algorithm>
#include <stdexcept>

std::vector<PrizeEntryNew> ChestNew::Roll() const {
    return Roll([] { return engine::Random::value(); },
                [](int lo, int hi) { return engine::Random::range(lo, hi); });
}

std::vector<PrizeEntryNew> ChestNew::Roll(const std::function<float()>& weightDraw,
                                          const std::function<int(int, int)>& amountDraw) const {
    std::vector<PrizeEntryNew> prizes;
    // Bounded by the pools really held, as the fields are public: entryCount 3 with 2 pools gives
    // 2 prizes.
    const int pools = std::min(entryCount, static_cast<int>(PrizeEntryses.size()));
    for (int i = 0; i < pools; ++i) {
        PrizeEntryNew won = PrizeEntryses[static_cast<std::size_t>(i)].Roll(weightDraw());
        // Draws an amount only for a real range; with min 5 and max 5 the prize is 5 and
        // amountDraw is not called.
        int amount = won.max > won.min ? amountDraw(won.min, won.max) : won.min;
        // Both ends take the drawn amount, so a reader of either one gets the same number.
        won.min = amount;
        won.max = amount;
        prizes.push_back(won);
    }
    return prizes;
}

ChestNew ChestNew::Parse(const nlohmann::ordered_json& o) {
    ChestNew chest;
    chest.type = static_cast<ChestTypeNew>(TableJsonNew::wholeNumber(o, "type"));
    chest.unlockType = static_cast<UnlockTypeNew>(TableJsonNew::wholeNumber(o, "unlockType"));
    chest.price = TableJsonNew::wholeNumber(o, "price");
    chest.entryCount = std::max(0, TableJsonNew::wholeNumber(o, "entryCount"));
    const auto& pools = TableJsonNew::at(o, "PrizeEntryses");
    if (!pools.is_array() || static_cast<int>(pools.size()) < chest.entryCount) {
        throw std::runtime_error("\"PrizeEntryses\" holds fewer pools than \"entryCount\"");
    }
    for (int i = 0; i < chest.entryCount; ++i) {
        chest.PrizeEntryses.push_back(PrizeEntryPoolNew::Parse(pools[static_cast<std::size_t>(i)]));
    }
    return chest;
}
