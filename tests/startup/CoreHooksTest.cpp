#include "game/core/CoreHooks.h"

#include "game/core/DataModelBase.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

// The core is the floor of the game: what it needs from above goes through its hooks,
// so an include of another game folder in it is a layering fault.
TEST(CoreFloor, IncludesNoOtherGameFolder) {
    const std::filesystem::path core = std::filesystem::path(RUNNER_SOURCE_DIR) / "game" / "core";
    ASSERT_TRUE(std::filesystem::is_directory(core));
    const std::regex upward(R"(^\s*#\s*include\s*["<]game/(?!core/))");
    std::vector<std::string> offenders;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(core)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (std::regex_search(line, upward)) {
                offenders.push_back(entry.path().filename().string() + ":" + std::to_string(number) + ": " +
                                    line);
            }
        }
    }
    EXPECT_GT(files, 0);
    for (const auto& offender : offenders) {
        ADD_FAILURE() << offender;
    }
}

// The subsystems above fill the hooks when the program starts; a table or model left
// out would make the shipped start-up skip it without a word.
TEST(CoreHooks, ShippedGameFillsEveryTableInLoadOrder) {
    using Table = CoreHooks::Table;
    const std::vector<Table> expected = {Table::missions,     Table::upgrades,    Table::characters,
                                         Table::prizes,       Table::outfits,     Table::dailyLanding,
                                         Table::achievements, Table::hoverboards, Table::levelExperience,
                                         Table::inAppProducts};
    std::vector<Table> tables;
    for (const auto& loader : CoreHooks::Tables()) {
        tables.push_back(loader.table);
        EXPECT_EQ(loader.required, loader.table == Table::characters) << loader.name;
    }
    EXPECT_EQ(tables, expected);
}

TEST(CoreHooks, ShippedGameMakesEveryDataModel) {
    for (auto type : DataModel::kAllModelTypes) {
        EXPECT_NE(CoreHooks::MakeModel(type), nullptr) << DataModel::modelTypeName(type);
    }
}

} // namespace
