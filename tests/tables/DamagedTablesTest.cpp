#include "AssetFolder.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/JsonError.h"
#include "game/core/ModelType.h"
#include "game/progression/ChallengeActivityModel.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A table file the game reads at start-up, damaged in each way that used to abort it:
// the loader names the file and the place once and the game goes on without it.
TEST(DamagedTables, JsonThatDoesNotReadIsOneErrorNamingFileAndPlace) {
    struct Case {
        const char* name;
        std::string text;
        const char* expect;
    };
    const Case cases[] = {
        {"a number beyond a double", "{\"rows\": [1, 2,\n 1e999]}", "line 2, column 2: number overflow"},
        {"a negative one", "[-1e400]", "line 1, column 2"},
        {"nested ten thousand deep", std::string(10000, '[') + std::string(10000, ']'),
         "nested deeper than 256"},
        {"cut short", "{\"rows\": [1, ", "line 1, column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetFolder assets;
        assets.write("Json/Table.json", c.text);
        engine::LogCapture log;
        EXPECT_FALSE(engine::Resources::loadJson("Json/Table"));
        ASSERT_EQ(log.count(engine::LogLevel::Error), 1u);
        const std::string& line = log.lines().front().text;
        EXPECT_NE(line.find("Table.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.expect), std::string::npos) << line;
        EXPECT_THROW(engine::Json::parse(c.text, "t"), engine::JsonError);
    }
}

TEST(DamagedTables, AQuotedNumberInTheChallengeTableFallsBackToItsDefault) {
    AssetFolder assets;
    assets.write("Json/model/ChallengeActivityModel.json",
                 R"({"LstLevel": [{"LvID": "3", "LvMaxHuman": 2, "LevelTargetValue": 1e12},
                                  {"LvID": 4, "LvMaxHuman": 5, "LevelTargetName": "x"}],
                     "CoolDownSecond": "60"})");
    engine::LogCapture log;
    DataModel::ChallengeActivityModel model;
    model.InitModel(DataModel::ModelType::ChallengeActivityModel);
    // The table is read whole or not at all: a level list half of whose values were
    // guessed could ask the player for the wrong distances.
    EXPECT_TRUE(model.Levels().LstLevel.empty());
    EXPECT_TRUE(log.contains("ChallengeActivityModel")) << "the file is named";
    EXPECT_TRUE(log.contains("\"LvID\" is not a number")) << "the place is named";
}

} // namespace
