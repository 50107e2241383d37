#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/LoadSceneNew.h"
#include "game/run/CharacterCameraNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunBot.h"
#include "game/run/RunReport.h"
#include "game/run/SeededRunNew.h"
#include "game/track/SpawnUpgradeManagerNew.h"
#include "support/ShippedMenu.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

void resetProcessState() {
    LoadSceneNew::ResetStartUpState();
    GameNew::ResetRunState();
    CharacterCameraNew::ResetInstance();
    SpawnUpgradeManagerNew::ResetInstance();
}

// One seeded process as `runner --headless --bot --seed S` plays it: the loading scene,
// the cities, and the bot once the loading is over, in a fresh data folder.
std::string playSeededProcess(std::uint64_t seed, int frames) {
    TempDir dir;
    engine::PersistentData::setPath(dir.path());
    resetProcessState();
    SeededRunNew::Begin(seed);
    std::string report;
    {
        engine::Engine engine;
        engine.addSystem<engine::InputSystem>();
        engine.addSystem<engine::PhysicsSystem>();
        RunBotOptions bot;
        bot.seed = static_cast<std::uint32_t>(seed);
        constexpr float kDt = 1.0f / 60.0f;
        int stepped = 0;
        const auto advance = [&] {
            SeededRunNew::Advance(kDt);
            ++stepped;
        };
        // The bot comes in on the frame the loading ends, as `runner --bot` brings it.
        if (test_support::loadShippedScenes(
                engine, test_support::ShippedLoad::within(frames, kDt).activated().each(advance))) {
            installRunBot(engine, bot);
        }
        while (stepped < frames) {
            engine.step(kDt);
            advance();
        }
        report = RunReport::Json();
        engine.shutdown();
    }
    resetProcessState();
    engine::Clock::useSystem();
    engine::PersistentData::resetPath();
    return report;
}

// Ten minutes of bot play in the cities, twice with one seed: the same report.
TEST(SeededRunTest, OneSeedRepeatsTenMinutesOfBotPlayExactly) {
    const std::string first = playSeededProcess(7, 60 * 60 * 10);
    const std::string second = playSeededProcess(7, 60 * 60 * 10);
    EXPECT_EQ(first, second);
    const auto report = nlohmann::json::parse(first);
    EXPECT_EQ(report["frames"], 60 * 60 * 10) << first;
    EXPECT_TRUE(report["powerups"].is_object()) << first;
}

} // namespace
