/*
 * Holds the level bands and answers from them how much experience a level needs and what a mission
 * claim pays. LoadFile fills the shared static list from JSON, or with two built-in bands when
 * there is no text to read. The coefficient and reward queries both go through bandOf, so the
 * order of the bands in the list decides which one applies. The instance itself serves only the
 * cool-down between mission sets.
 */
#include "game/progression/LevelExpManagerNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/SatIntNew.h"
#include "game/core/TextParse.h"
#include "game/progression/TableJsonNew.h"

#include <exception>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

// An absent key leaves the field as it was, which gives the struct's default; a present value that
// is no whole number throws.
void readInt(const Json& o, const char* name, int& field) {
    if (auto it = o.find(name); it != o.end()) {
        auto n = TableJsonNew::toInt(*it);
        if (!n) {
            throw std::runtime_error("a level band value is not a whole number");
        }
        field = *n;
    }
}

// Both awards are default ones, coins with an amount of 0, so GetTaskLevelRewards folds them into
// a single coin entry of 0.
LevelExpData builtInBand(int minLevel, int maxLevel, int coefficient) {
    LevelExpData band;
    band.minLevel = minLevel;
    band.maxLevel = maxLevel;
    band.expCoefficient = coefficient;
    band.levelAwardAmount = 2;
    band.levelAwards = {LevelAwardStruct{}, LevelAwardStruct{}};
    return band;
}

} // namespace

LevelExpData LevelExpData::Parse(const Json& o) {
    LevelExpData band;
    readInt(o, "minLevel", band.minLevel);
    readInt(o, "maxLevel", band.maxLevel);
    readInt(o, "expCoefficient", band.expCoefficient);
    readInt(o, "levelAwardAmount", band.levelAwardAmount);
    auto awards = o.find("levelAwards");
    if (awards != o.end() && awards->is_array()) {
        // Sized up front so that an entry that is not an object keeps its place as a default
        // award, coins with 0, and the later ones do not shift.
        band.levelAwards.resize(awards->size());
        for (std::size_t i = 0; i < awards->size(); ++i) {
            const Json& item = (*awards)[i];
            if (!item.is_object()) {
                continue;
            }
            int type = 0;
            readInt(item, "levelAwardType", type);
            band.levelAwards[i].levelAwardType = static_cast<LevelAwardType>(type);
            readInt(item, "awardNum", band.levelAwards[i].awardNum);
        }
    }
    return band;
}

std::string LevelExpData::ToJson() const {
    Json awards = Json::array();
    for (const LevelAwardStruct& award : levelAwards) {
        awards.push_back(
            {{"levelAwardType", static_cast<int>(award.levelAwardType)}, {"awardNum", award.awardNum}});
    }
    return Json{{"minLevel", minLevel},
                {"maxLevel", maxLevel},
                {"expCoefficient", expCoefficient},
                {"levelAwardAmount", levelAwardAmount},
                {"levelAwards", std::move(awards)}}
        .dump();
}

LevelExpData LevelExpData::Parse(const std::string& json) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so falls into the empty-band return.
    Json parsed = Json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        return {};
    }
    try {
        // One bad field gives up the whole band, so callers get a complete band or an empty one,
        // not a half-filled one.
        return Parse(parsed);
    } catch (const std::exception&) {
        return {};
    }
}

std::unique_ptr<LevelExpManagerNew>& LevelExpManagerNew::slot() {
    static std::unique_ptr<LevelExpManagerNew> instance;
    return instance;
}

LevelExpManagerNew& LevelExpManagerNew::Instance() {
    auto& instance = slot();
    if (!instance) {
        instance = std::make_unique<LevelExpManagerNew>();
    }
    return *instance;
}

// The bands are static and would outlive the instance, so they are cleared separately.
void LevelExpManagerNew::ResetInstance() {
    slot().reset();
    dicLevelExpDatas.clear();
}

// The ranges overlap and the first match wins: level 9 falls in the first band and gets 29, while
// level 10 is past its exclusive upper end and gets 39 from the second.
void LevelExpManagerNew::InitlevelExpFile() {
    dicLevelExpDatas.emplace_back(0, builtInBand(1, 10, 29));
    dicLevelExpDatas.emplace_back(1, builtInBand(2, 20, 39));
}

// True means that the text was a non-empty JSON object, not that each band was read. False comes
// with the built-in bands if the text was missing or empty, and with the list untouched if it
// could not be used.
bool LevelExpManagerNew::LoadFile() {
    auto text = engine::Resources::loadText("Json/Characters/levelExp");
    if (!text || text->empty()) {
        InitlevelExpFile();
        return false;
    }
    Json doc;
    try {
        doc = Json::parse(*text);
    } catch (const std::exception&) {
        return false;
    }
    if (!doc.is_object() || doc.empty()) {
        return false;
    }
    // Cleared only once the document has parsed, so a malformed file leaves the earlier bands in
    // place.
    dicLevelExpDatas.clear();
    try {
        for (const auto& [key, value] : doc.items()) {
            auto id = TextParse::parseInt(key);
            if (!id || !value.is_object()) {
                throw std::runtime_error("level band key " + key + " is not a number");
            }
            dicLevelExpDatas.emplace_back(*id, LevelExpData::Parse(value));
        }
    } catch (const std::exception& e) {
        // The bands read before the fault stay.
        engine::Log::error(std::string("Json/Characters/levelExp: ") + e.what());
    }
    return true;
}

const LevelExpData* LevelExpManagerNew::bandOf(int level) {
    // A band keyed at or past the band count catches every level that reached it
    // unmatched: that is how the table has always been searched, so data relies on it.
    const auto count = static_cast<int>(dicLevelExpDatas.size());
    // The range is tested before the key, with the lower end inclusive and the upper exclusive.
    // With three bands keyed 1, 2 and 3, the key 3 reaches the count, so a level beyond them all
    // gets the third band; keyed 0, 1 and 2, the same level gets null.
    for (const auto& [key, band] : dicLevelExpDatas) {
        if (band.minLevel <= level && level < band.maxLevel) {
            return &band;
        }
        if (key >= count) {
            return &band;
        }
    }
    return nullptr;
}

int LevelExpManagerNew::GetExpCoefficient(int level) {
    const LevelExpData* band = bandOf(level);
    return band ? band->expCoefficient : kFallbackCoefficient;
}

int LevelExpManagerNew::GetToNextLevelExp(int curLevel) {
    // Computed in 64 bits so that a high level cannot overflow before narrow brings it back to
    // int. With a coefficient of 29, level 1 needs 8 and level 5 needs 29 * 4 + 8 = 124.
    std::int64_t need =
        static_cast<std::int64_t>(GetExpCoefficient(curLevel)) * (static_cast<std::int64_t>(curLevel) - 1) +
        8;
    return SatIntNew::narrow(need);
}

std::map<LevelAwardType, int> LevelExpManagerNew::GetTaskLevelRewards(int level) {
    std::map<LevelAwardType, int> rewards;
    if (const LevelExpData* band = bandOf(level)) {
        for (const auto& award : band->levelAwards) {
            // emplace keeps the first award of a type: coin awards of 100 and then 50 pay 100, not
            // 150.
            rewards.emplace(award.levelAwardType, award.awardNum);
        }
    }
    return rewards;
}
