/*
 * Loads the sign-in calendar from a JSON list, one award per row. Rows are built in a local list
 * that replaces the shared one at the end, so an early exit leaves the old calendar whole.
 */
#include "game/progression/DailyLandingAwardsNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <string>

namespace {

// Anything other than "Chest" or "Keys", including a missing or non-string value, counts as Coins.
DailyLandingAwardNew::AwardType awardType(const nlohmann::ordered_json& v) {
    std::string t = v.is_string() ? v.get<std::string>() : "";
    if (t == "Chest") {
        return DailyLandingAwardNew::AwardType::Chest;
    }
    if (t == "Keys") {
        return DailyLandingAwardNew::AwardType::Keys;
    }
    return DailyLandingAwardNew::AwardType::Coins;
}

} // namespace

bool DailyLandingAwardsNew::LoadFile() {
    auto doc = engine::Resources::loadJson("Json/dailyLanding");
    if (!doc || !doc->is_array() || doc->empty()) {
        engine::Log::warning("Json/dailyLanding is missing or empty; the sign-in calendar is unchanged");
        return false;
    }
    std::vector<DailyLandingAwardNew> days;
    for (const auto& row : *doc) {
        DailyLandingAwardNew a;
        if (row.is_object()) {
            a.type = awardType(row.value("type", nlohmann::ordered_json()));
            auto amount = row.value("Amount", nlohmann::ordered_json());
            // Compared as long long before narrowing to int: 50 is kept, while -5, 2147483648 or a
            // fraction becomes 0.
            a.Amount = amount.is_number_integer() && amount.get<long long>() >= 0 &&
                               amount.get<long long>() <= INT32_MAX
                           ? amount.get<int>()
                           : 0;
        }
        // A row that is not an object still adds a default award, so later days keep their
        // positions.
        days.push_back(a);
    }
    awards = std::move(days);
    return true;
}
