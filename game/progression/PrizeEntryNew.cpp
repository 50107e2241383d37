/*
 * Reads one prize from its table row, which must hold all four keys, and replaces a reversed range
 * with 0 to 0.
 */
#include "game/progression/PrizeEntryNew.h"

#include "engine/core/Log.h"
#include "game/progression/TableJsonNew.h"

PrizeEntryNew PrizeEntryNew::Parse(const nlohmann::ordered_json& o) {
    PrizeEntryNew e;
    e.max = TableJsonNew::wholeNumber(o, "max");
    e.itemType = static_cast<PrizeEntryTypeNew>(TableJsonNew::wholeNumber(o, "itemType"));
    e.min = TableJsonNew::wholeNumber(o, "min");
    e.weight = TableJsonNew::number(o, "weight");
    // Equal bounds pass: min 5 with max 5 is kept, while min 5 with max 3 becomes 0 and 0.
    if (e.max < e.min) {
        // No amount lies in an empty range; such a prize pays nothing.
        engine::Log::error("A chest prize has max " + std::to_string(e.max) + " below min " +
                           std::to_string(e.min) + "; it pays 0");
        e.min = 0;
        e.max = 0;
    }
    return e;
}
