/*
 * Turns the upgrade document into a static table keyed by kind and answers lookups from it.
 * LoadFile fetches the document and LoadJson empties the table, then builds it row by row through
 * readRow. Text keys and plain numbers of the wrong type throw BadRow, which LoadJson catches,
 * logs and treats as the end of loading; durations, prices and the icon name fall back to defaults
 * instead. A pointer from Find lasts until its row is erased, which another load does.
 */
#include "game/progression/UpgradesNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/EnumNames.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A row the table cannot hold; its text names the key at fault.
struct BadRow : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Empty pieces are kept so that each piece's position still matches its tier: "10--30" gives "10",
// "" and "30", and an empty text gives one empty piece.
std::vector<std::string> splitDash(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto dash = text.find('-', start);
        // Without a further dash the length is larger than what remains, and substr cuts it at the
        // end of the text.
        parts.push_back(text.substr(start, dash - start));
        if (dash == std::string::npos) {
            return parts;
        }
        start = dash + 1;
    }
}

std::optional<std::vector<float>> readDurations(const Json& v) {
    if (v.is_string()) {
        std::vector<float> out;
        for (const auto& piece : splitDash(v.get<std::string>())) {
            float f = 0;
            try {
                f = piece.empty() ? 0.0f : std::stof(piece);
            } catch (const std::exception&) {
                // A bad piece becomes 0 rather than being dropped, which would shift the later
                // tiers: "10-x-20" gives 10, 0, 20.
                f = 0;
            }
            // stof accepts "inf" and "nan" as numbers, so they are turned into 0 here.
            out.push_back(std::isfinite(f) ? f : 0.0f);
        }
        return out;
    }
    // A whole number without a decimal point is not read as a duration.
    if (v.is_number_float()) {
        return std::vector<float>{v.get<float>()};
    }
    return std::nullopt;
}

// Prices from the file are never negative, so a typo cannot make a purchase pay out.
std::vector<int> readPrices(const Json& v) {
    std::vector<int> out;
    // An empty text has to stop here: splitDash would return one empty piece, read as a price of
    // 0, while an empty list makes getPrice answer -1.
    if (!v.is_string() || v.get<std::string>().empty()) {
        return out;
    }
    for (const auto& piece : splitDash(v.get<std::string>())) {
        long long n = 0;
        try {
            n = std::stoll(piece);
        } catch (const std::exception&) {
            n = 0;
        }
        out.push_back(SatIntNew::narrow(std::max<long long>(n, 0)));
    }
    return out;
}

// A missing or null key counts as 0, but a value of another type throws. That includes 5.0, which
// the parser holds as a float.
int readInt(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return 0;
    }
    if (!it->is_number_integer()) {
        throw BadRow(std::string("'") + key + "' is not a whole number");
    }
    return SatIntNew::narrow(it->get<std::int64_t>());
}

float readFloat(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return 0.0f;
    }
    // Whole numbers pass here, unlike in readDurations.
    if (!it->is_number()) {
        throw BadRow(std::string("'") + key + "' is not a number");
    }
    return it->get<float>();
}

LanguageKey readKey(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) {
        return LanguageKey::NULL_;
    }
    // A value that is not a string takes the same path as an unknown name, so both stop the
    // loading; only a missing or null key gives NULL_.
    auto found = it->is_string() ? LanguageKeyFromName(it->get<std::string>()) : std::nullopt;
    if (!found) {
        throw BadRow(std::string("'") + key + "' names no text key");
    }
    return *found;
}

UpgradeNew readRow(const Json& row) {
    if (!row.is_object()) {
        throw BadRow("the row is not an object");
    }
    UpgradeNew u;
    u.name = readKey(row, "name");
    u.nameTwoLines = readKey(row, "nameTwoLines");
    u.description = readKey(row, "description");
    u.mysteryBoxDescription = readKey(row, "mysteryBoxDescription");
    u.numberOfTiers = readInt(row, "numberOfTiers");
    u.spawnProbability = readInt(row, "spawnProbability");
    u.minimumMeters = readInt(row, "minimumMeters");
    u.coinmagnetRange = readInt(row, "coinmagnetRange");
    u.levelPriceMultiplyer = readInt(row, "levelPriceMultiplyer");
    u.weight = readInt(row, "weight");
    u.speed = readFloat(row, "speed");
    u.landSpeed = readFloat(row, "landSpeed");
    if (auto it = row.find("durations"); it != row.end()) {
        u.durations = readDurations(*it);
    }
    if (auto it = row.find("pricesRaw"); it != row.end()) {
        u.pricesRaw = readPrices(*it);
    }
    if (auto it = row.find("iconName"); it != row.end() && it->is_string()) {
        u.iconName = it->get<std::string>();
    }
    return u;
}

} // namespace

bool UpgradesNew::LoadFile() {
    auto doc = engine::Resources::loadJson("Json/Upgrades");
    if (!doc) {
        // LoadJson is not reached on this path, so the table is emptied here to keep rows of an
        // earlier load from surviving.
        upgrades.clear();
        engine::Log::error("Json/Upgrades cannot be read; the upgrade table is empty");
        return false;
    }
    return LoadJson(*doc);
}

bool UpgradesNew::LoadJson(const nlohmann::ordered_json& doc) {
    upgrades.clear();
    if (!doc.is_object()) {
        engine::Log::error("Json/Upgrades is not an object; the upgrade table is empty");
        return false;
    }
    for (auto& [key, row] : doc.items()) {
        auto type = EnumText::parse<PropTypeNew>(key);
        if (!type) {
            engine::Log::error("Json/Upgrades: no power-up kind named '" + key + "'; loading stops");
            return false;
        }
        try {
            // The right side of the assignment is evaluated first, so a row that throws leaves no
            // empty entry under its kind.
            upgrades[*type] = readRow(row);
        } catch (const BadRow& bad) {
            engine::Log::error("Json/Upgrades: row '" + key + "': " + bad.what() + "; loading stops");
            return false;
        }
    }
    return true;
}

PropTypeNew UpgradesNew::ChooseFreeType(const std::function<int(int)>& randomBelow) {
    std::vector<PropTypeNew> low;
    const auto& profile = PlayerInfoNew::Instance();
    for (PropTypeNew kind : kTieredKinds) {
        if (profile.GetCurrentTier(kind) <= kFreeOfferMaxTier) {
            low.push_back(kind);
        }
    }
    // The clamp below needs at least one entry, or its upper bound would be -1, under the lower
    // one.
    if (low.empty()) {
        return PropTypeNew::_notset;
    }
    // A draw outside the range is pulled to the nearest entry: with three kinds, 3 becomes 2.
    int pick = std::clamp(randomBelow(static_cast<int>(low.size())), 0, static_cast<int>(low.size()) - 1);
    return low[static_cast<std::size_t>(pick)];
}

const UpgradeNew* UpgradesNew::Find(PropTypeNew kind) {
    // Indexing with [] would insert a default row for an absent kind, so find is used.
    auto it = upgrades.find(kind);
    return it == upgrades.end() ? nullptr : &it->second;
}
