// One headless frame of the bot's run on the city track, as the runner plays it after
// the loading scene: track laying and recycling, coins, runner, guard, camera.
// BM_CityRunFrame switches obstacle contacts off so that one run reaches a million units;
// the frame is then timed near z 0 and near z 1,000,000 (first argument: the z the timing
// starts at; a second argument of 1 adds the systems the runner runs beside the game).
// BM_CityRunPlayed leaves the contacts on and runs those systems, as
// `runner --headless --bot` plays: the bot stumbles, dies and starts again, and the frames
// of all of that are timed together.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CullGrid.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/GlobalInitNew.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/SettingsNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunBot.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

void startUp(engine::Engine& e, const std::filesystem::path& folder, bool obstacleContacts,
             std::uint32_t seed = 1) {
    std::filesystem::remove_all(folder);
    engine::PersistentData::setPath(folder);
    LoadSceneNew::ResetStartUpState();
    e.loadScene("LoadingScene");
    for (int i = 0; i < 1000 && !LoadSceneBase::finished; ++i) {
        e.step(kDt);
    }
    RunBotOptions bot;
    bot.seed = seed;
    installRunBot(e, bot);
    if (obstacleContacts) {
        return;
    }
    const int character = engine::Layers::nameToLayer("Character");
    const int obstacle = engine::Layers::nameToLayer("Obstacle");
    engine::Physics::ignoreLayerCollision(character, obstacle);
}

// What `runner --headless` runs beside the game: input first, a renderer that prepares
// every view (culling, visibility) without drawing, silent audio and physics.
void addHeadlessSystems(engine::Engine& e) {
    engine::Screen::setSize(540, 960);
    e.addSystem<engine::InputSystem>();
    auto render = engine::RenderSystem::createNull();
    render->connect(e);
    e.addSystem(std::move(render));
    e.addSystem(engine::AudioSystem::create(true));
    e.addSystem<engine::PhysicsSystem>();
}

float runnerZ() {
    GameNew* game = GameNew::Instance();
    return game ? game->RunnerPosition().z : 0.0f;
}

void nudgeForward() {
    if (CharacterNew* c = CharacterNew::Instance()) {
        glm::vec3 p = c->transform().position();
        c->transform().setPosition({p.x, p.y + 40, p.z + 60});
        c->z = p.z + 60;
    }
}

void BM_CityRunFrame(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "runner-bench-cityrun";
    const float from = static_cast<float>(state.range(0));
    std::vector<double> micros;
    {
        engine::Engine e;
        if (state.range(1) != 0) {
            addHeadlessSystems(e);
        }
        startUp(e, folder, false);
        // Past the menu and the intro, then on to the z the timing starts at.
        e.stepFrames(600, kDt);
        float lastZ = runnerZ();
        int nudges = 0;
        for (long long i = 1; runnerZ() < from; ++i) {
            e.step(kDt);
            if (i % 600 == 0) {
                // With the obstacles out of the way the runner can still end up wedged
                // in scenery it was never meant to reach (inside a train, say): lift it
                // out a little further on and go on.
                if (runnerZ() < lastZ + 10) {
                    nudgeForward();
                    ++nudges;
                }
                lastZ = runnerZ();
            }
        }
        state.counters["nudges"] = nudges;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            e.step(kDt);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["z"] = runnerZ();
        state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::instance().colliderCount());
        state.counters["renderers"] = static_cast<double>(engine::Renderer::active().size());
        state.counters["cullCells"] = static_cast<double>(engine::CullGrid::instance().cellCount());
        e.shutdown();
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["medianUs"] = micros[micros.size() / 2];
    }
    engine::Physics::resetLayerCollisions();
    std::filesystem::remove_all(folder);
}
// Second argument: 1 adds the systems the runner runs beside the game, renderer included.
BENCHMARK(BM_CityRunFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000)
    ->Args({0, 0})
    ->Args({1'000'000, 0})
    ->Args({0, 1})
    ->Args({1'000'000, 1});

void BM_CityRunPlayed(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "runner-bench-cityrun-played";
    std::vector<double> micros;
    {
        engine::Engine e;
        addHeadlessSystems(e);
        startUp(e, folder, true, 7); // the seed of the runner's own bot figure
        e.stepFrames(600, kDt);      // past the menu and the intro
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            e.step(kDt);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        if (const RunBot* bot = RunBot::Instance()) {
            state.counters["deaths"] = bot->Deaths();
            state.counters["runs"] = bot->Runs();
            state.counters["stumbles"] = bot->Stumbles();
        }
        e.shutdown();
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["medianUs"] = micros[micros.size() / 2];
        state.counters["p99Us"] = micros[micros.size() * 99 / 100];
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CityRunPlayed)->Unit(benchmark::kMicrosecond)->Iterations(36000);

} // namespace
