#include "game/progression/PrizeEntryNew.h"

#include "engine/core/Log.h"
#include "game/progression/PrizeJsonNew.h"

PrizeEntryNew PrizeEntryNew::Parse(const nlohmann::ordered_json& o) {
    PrizeEntryNew e;
    e.max = PrizeJsonNew::wholeNumber(o, "max");
    e.itemType = static_cast<PrizeEntryTypeNew>(PrizeJsonNew::wholeNumber(o, "itemType"));
    e.min = PrizeJsonNew::wholeNumber(o, "min");
    e.weight = PrizeJsonNew::number(o, "weight");
    if (e.max < e.min) {
        // No amount lies in an empty range; such a prize pays nothing.
        engine::Log::error("A chest prize has max " + std::to_string(e.max) + " below min " +
                           std::to_string(e.min) + "; it pays 0");
        e.min = 0;
        e.max = 0;
    }
    return e;
}
