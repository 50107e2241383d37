// One headless frame of the bot's city run with power-ups on: a flight with its coin
// trail, and a coin magnet pulling the coins laid around the runner. Timed near z 0 and
// near z 1,000,000 (argument: the z the timing starts at); obstacle contacts are off so
// that one run gets that far.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/Physics.h"
#include "game/core/LoadSceneNew.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunBot.h"
#include "game/track/CoinMagnetNew.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/TrackObjectNew.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

void startUp(engine::Engine& e, const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    engine::PersistentData::setPath(folder);
    LoadSceneNew::ResetStartUpState();
    e.loadScene("LoadingScene");
    for (int i = 0; i < 1000 && !LoadSceneBase::finished; ++i) {
        e.step(kDt);
    }
    installRunBot(e, RunBotOptions{});
    engine::Physics::ignoreLayerCollision(engine::Layers::nameToLayer("Character"),
                                          engine::Layers::nameToLayer("Obstacle"));
}

float runnerZ() {
    GameNew* game = GameNew::Instance();
    return game ? game->RunnerPosition().z : 0.0f;
}

// Runs on (as the bot plays) until the runner has passed z.
void runTo(engine::Engine& e, float z) {
    for (long long i = 1; runnerZ() < z; ++i) {
        e.step(kDt);
        if (i % 3600 == 0) {
            TasksManagerNew::Instance().reports.clear();
            TasksManagerNew::Instance().removedProgress.clear();
        }
        if (i % 600 == 0 && CharacterNew::Instance()) {
            // Out of scenery it was never meant to reach, a little further on.
            CharacterNew& c = *CharacterNew::Instance();
            const glm::vec3 p = c.transform().position();
            c.transform().setPosition({p.x, p.y + 40, p.z + 60});
            c.z = p.z + 60;
        }
    }
}

// Thirty coins around the runner for the magnet to pull.
void layCoins() {
    CharacterNew* c = CharacterNew::Instance();
    if (!c) {
        return;
    }
    const glm::vec3 p = c->transform().position();
    for (int i = 0; i < 30; ++i) {
        if (auto* coin = CoinPoolNew::Instance().GetCoin()) {
            coin->gameObject().transform().setPosition(p +
                                                       glm::vec3((i % 3 - 1) * 20.0f, 4, 10.0f + i * 4.0f));
            coin->Activate();
        }
    }
}

void BM_PowerupFrame(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "runner-bench-powerup";
    std::vector<double> micros;
    {
        engine::Engine e;
        startUp(e, folder);
        e.stepFrames(600, kDt);
        runTo(e, static_cast<float>(state.range(0)));
        GameNew& game = *GameNew::Instance();
        game.Attachment().Add(CoinMagnetNew::Instance());
        game.StartFlypack();
        e.stepFrames(120, kDt); // past the take-off, the trail being laid
        layCoins();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            e.step(kDt);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["z"] = runnerZ();
        state.counters["flying"] = game.IsInFlypackMode() ? 1 : 0;
        e.shutdown();
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["medianUs"] = micros[micros.size() / 2];
    }
    engine::Physics::resetLayerCollisions();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PowerupFrame)->Unit(benchmark::kMicrosecond)->Iterations(300)->Arg(0)->Arg(1'000'000);

} // namespace
