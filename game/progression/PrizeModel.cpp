/*
 * Loads the three chest tables into static maps and pays rolled prizes into the player's profile.
 * LoadFile passes each table through the same loader, and the getters then hand out pointers into
 * the maps, or nullptr for a kind without a row. Those pointers hold only until the next LoadFile
 * or Reset clears the maps. The payout needs no table, just the rolled prize.
 */
#include "game/progression/PrizeModel.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/SatIntNew.h"
#include "game/progression/TasksManagerNew.h"

#include <array>
#include <exception>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

// A name's position here is cast to the enum value, and its text is the key looked up in the file.
// Both the order and the spelling, "Sliver" included, must therefore match the enum and the
// tables. The same goes for the prize names below.
constexpr std::array<std::string_view, 6> kChestNames = {"Normal", "Sliver", "Gold",
                                                         "View",   "Free",   "GameNew"};
constexpr std::array<std::string_view, 3> kPrizeNames = {"Coin", "Key", "Exp"};

ChestNew defaultChest(ChestTypeNew type) {
    ChestNew chest;
    chest.type = type;
    chest.entryCount = 3;
    PrizeEntryPoolNew pool;
    // Every default prize is 0 coins, so a chest made without its file can still be rolled but
    // pays nothing.
    pool.prizeEntries.assign(10, PrizeEntryNew{});
    chest.PrizeEntryses.assign(3, pool);
    return chest;
}

// Reads one table: a missing file gives the default rows and the error line; a bad
// entry throws, leaving the rows read before it.
template <class Key, class Row, std::size_t N>
bool loadTable(std::map<Key, Row>& table, const char* path, const std::array<std::string_view, N>& names,
               const char* missingLine, Row (*defaultRow)(Key), Row (*parse)(const Json&)) {
    // Clearing first means a reload cannot mix old rows with new ones, even if parsing throws
    // halfway.
    table.clear();
    auto text = engine::Resources::loadText(path);
    if (!text) {
        for (std::size_t i = 0; i < N; ++i) {
            table.emplace(static_cast<Key>(i), defaultRow(static_cast<Key>(i)));
        }
        engine::Log::error(missingLine);
        return true;
    }
    Json doc = Json::parse(*text);
    if (!doc.is_object()) {
        throw std::runtime_error(std::string(path) + " is not an object");
    }
    // The loop goes through the known names and not the file's keys: an unknown key is ignored,
    // and a name the file lacks gets no row.
    for (std::size_t i = 0; i < N; ++i) {
        auto it = doc.find(std::string(names[i]));
        if (it != doc.end() && !table.count(static_cast<Key>(i))) {
            table.emplace(static_cast<Key>(i), parse(*it));
        }
    }
    return true;
}

} // namespace

void PrizeModel::LoadFile() {
    // One try covers all three loads, so a throw in the first table leaves the other two as they
    // were. The error is logged and goes no further, and start-up carries on with the rows already
    // read.
    try {
        loadTable<ChestTypeNew, ChestNew>(DicChests, "json/chest/chest", kChestNames,
                                          "The chest file is not exist at /chest.", defaultChest,
                                          ChestNew::Parse);
        loadTable<ChestTypeNew, ChestTemplateNew>(
            DicChestTemplates, "json/chest/chestTemplate", kChestNames,
            "The chestTemplate file is not exist at /chestTemplate.",
            [](ChestTypeNew) { return ChestTemplateNew{}; }, ChestTemplateNew::Parse);
        loadTable<PrizeEntryTypeNew, PrizeEntryTemplateNew>(
            prizeEntryTemplates, "json/chest/prizeEntryTemplate", kPrizeNames,
            "The chest file is not exist at /prizeEntryTemplate.",
            [](PrizeEntryTypeNew) { return PrizeEntryTemplateNew{}; }, PrizeEntryTemplateNew::Parse);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("The chest tables stopped loading: ") + e.what());
    }
}

const ChestNew* PrizeModel::GetChest(ChestTypeNew type) {
    auto it = DicChests.find(type);
    return it == DicChests.end() ? nullptr : &it->second;
}

const ChestTemplateNew* PrizeModel::GetChestTemplate(ChestTypeNew type) {
    auto it = DicChestTemplates.find(type);
    return it == DicChestTemplates.end() ? nullptr : &it->second;
}

const PrizeEntryTemplateNew* PrizeModel::GetPrizeEntryTemplate(PrizeEntryTypeNew type) {
    auto it = prizeEntryTemplates.find(type);
    return it == prizeEntryTemplates.end() ? nullptr : &it->second;
}

void PrizeModel::PayoutChestPrize(const PrizeEntryNew& prize) {
    auto& profile = PlayerInfoNew::Instance();
    // A rolled prize has the amount won in both bounds. An entry that was not rolled would pay its
    // lower bound.
    const int a = prize.min;
    switch (prize.itemType) {
    case PrizeEntryTypeNew::Coin:
        profile.AddCoins(a);
        // Of the three kinds, only coins also count towards the missions.
        TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::EarnCoin, a, -1);
        break;
    case PrizeEntryTypeNew::Key:
        profile.AddKeys(a);
        break;
    case PrizeEntryTypeNew::Exp:
        profile.AmountOfExp(SatIntNew::add(profile.AmountOfExp(), a));
        break;
    default:
        engine::Log::info("暂时未处理的奖品类型" + PrizeEntryTypeName(prize.itemType));
        break;
    }
    // Runs after every case, so each payout is saved once its changes are complete.
    profile.SaveIfDirty();
}

void PrizeModel::Reset() {
    // Until LoadFile runs again, every getter returns nullptr.
    DicChests.clear();
    DicChestTemplates.clear();
    prizeEntryTemplates.clear();
}
