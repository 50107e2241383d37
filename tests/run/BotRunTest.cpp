#include "engine/core/Engine.h"
#include "game/core/RemoteManager.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunBot.h"
#include "game/run/RunReport.h"
#include "support/TaskTally.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// One headless bot run on the test track, from a fresh process state.
std::string playBot(std::uint32_t seed, int frames, float lookAheadSeconds = 1.0f) {
    GameNew::ResetRunState();
    // The missions count into a profile of the run's own.
    auto tally = TaskTally::WithScratchProfile();
    std::string report;
    {
        engine::Engine engine;
        RunBotOptions options;
        options.seed = seed;
        options.lookAheadSeconds = lookAheadSeconds;
        installRunBot(engine, options);
        engine.stepFrames(frames, 1.0f / 60.0f);
        report = RunReport::Json();
        engine.shutdown();
    }
    GameNew::ResetInstance();
    CharacterNew::ResetInstance();
    return report;
}

TEST(BotRunTest, PlaysOnTheTestTrack) {
    const auto report = nlohmann::json::parse(playBot(3, 60 * 30));
    SCOPED_TRACE(report.dump());
    EXPECT_EQ(report["frames"], 60 * 30);
    EXPECT_GT(report["z"].get<float>(), 1000.0f);
    EXPECT_GT(report["meters"].get<float>(), 100.0f);
    EXPECT_GT(report["score"].get<int>(), 0);
    ASSERT_EQ(report["missions"].size(), 3u);
    EXPECT_TRUE(report["missions"][0].contains("target") && report["missions"][0].contains("aim"));
    EXPECT_EQ(report["level"], 1);
    EXPECT_TRUE(report.contains("exp"));
}

TEST(BotRunTest, ABlindRunnerCrashesAndStartsAgain) {
    const auto report = nlohmann::json::parse(playBot(3, 60 * 20, 0.0f));
    SCOPED_TRACE(report.dump());
    // Every death runs its sequence into the menu, from which the bot starts again.
    EXPECT_GE(report["deaths"].get<int>(), 2);
}

TEST(BotRunTest, SameSeedSameRun) {
    const std::string first = playBot(11, 60 * 20);
    const std::string second = playBot(11, 60 * 20);
    EXPECT_EQ(first, second);
}

} // namespace
