// One headless frame of the bot's run on the city track, as the runner plays it after
// the loading scene: track laying and recycling, coins, runner, guard, camera. Obstacle
// contacts are switched off so that one run reaches a million units; the frame is then
// timed near z 0 and near z 1,000,000 (argument: the z the timing starts at).
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GlobalInitNew.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/SettingsNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunBot.h"
#include "game/run/RunReport.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

void startUp(engine::Engine& e, const std::filesystem::path& folder, bool contacts = false) {
    std::filesystem::remove_all(folder);
    engine::PersistentData::setPath(folder);
    LoadSceneNew::ResetStartUpState();
    e.loadScene("LoadingScene");
    for (int i = 0; i < 1000 && !LoadSceneBase::finished; ++i) {
        e.step(kDt);
    }
    installRunBot(e, RunBotOptions{});
    if (!contacts) {
        const int character = engine::Layers::nameToLayer("Character");
        const int obstacle = engine::Layers::nameToLayer("Obstacle");
        engine::Physics::ignoreLayerCollision(character, obstacle);
    }
}

float runnerZ() {
    GameNew* game = GameNew::Instance();
    return game ? game->Character().Position().z : 0.0f;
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
        startUp(e, folder);
        // Past the menu and the intro, then on to the z the timing starts at.
        e.stepFrames(600, kDt);
        float lastZ = runnerZ();
        int nudges = 0;
        for (long long i = 1; runnerZ() < from; ++i) {
            e.step(kDt);
            if (i % 3600 == 0) {
                TasksManagerNew::Instance().reports.clear();
                TasksManagerNew::Instance().removedProgress.clear();
            }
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
        e.shutdown();
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["medianUs"] = micros[micros.size() / 2];
    }
    engine::Physics::resetLayerCollisions();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CityRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000)->Arg(0)->Arg(1'000'000);

// The run as it is played: contacts on, so the bot stumbles, dies and starts again, with
// the runner's animation driver, the guard and the effects live. Beside the figure above.
void BM_CityRunAsPlayed(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "runner-bench-cityrun-played";
    std::vector<double> micros;
    {
        engine::Engine e;
        startUp(e, folder, true);
        e.stepFrames(600, kDt);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            e.step(kDt);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        const auto report = nlohmann::json::parse(RunReport::Json(), nullptr, false);
        if (report.is_object()) {
            state.counters["deaths"] = report.value("deaths", 0);
        }
        state.counters["z"] = runnerZ();
        e.shutdown();
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["medianUs"] = micros[micros.size() / 2];
        // The frames as the runner plays them against real time at 60 frames a second.
        double total = 0;
        for (double m : micros) {
            total += m;
        }
        state.counters["realTimeRatio"] = total > 0 ? micros.size() * (1e6 / 60.0) / total : 0.0;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CityRunAsPlayed)->Unit(benchmark::kMicrosecond)->Iterations(36000);

} // namespace
