// One headless frame of the bot's city run with power-ups on: a flight with its coin
// trail, and a coin magnet pulling the coins laid around the runner. Timed near z 0 and
// near z 1,000,000 (argument: the z the timing starts at); obstacle contacts are off so
// that one run gets that far.
#include "BenchRunStart.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/track/CoinMagnetNew.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/TrackObjectNew.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

using bench::kDt;
using bench::RunnerZ;

// Runs on (as the bot plays) until the runner has passed z.
void runTo(engine::Engine& e, float z) {
    for (long long i = 1; RunnerZ() < z; ++i) {
        e.step(kDt);
        if (i % 600 == 0) {
            bench::NudgeForward();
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

// What the frame works over: the particle systems playing and their particles, and the
// colliders, which should not pile up as the run goes on.
// The thread's own CPU time: on a busy machine the wall clock also counts the frames'
// waits for a core.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void countWorld(benchmark::State& state) {
    double particles = 0;
    for (const engine::ParticleSystem* ps : engine::ParticleSystem::active()) {
        particles += ps->particleCount();
    }
    state.counters["particleSystems"] = static_cast<double>(engine::ParticleSystem::active().size());
    state.counters["particles"] = particles;
    state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::instance().colliderCount());
}

void BM_PowerupFrame(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "runner-bench-powerup";
    std::vector<double> micros;
    std::vector<double> cpuMicros;
    {
        engine::Engine e;
        bench::StartBotRun(e, folder, false);
        e.stepFrames(600, kDt);
        runTo(e, static_cast<float>(state.range(0)));
        GameNew& game = *GameNew::Instance();
        game.Attachment().Add(CoinMagnetNew::Instance());
        game.StartFlypack();
        e.stepFrames(120, kDt); // past the take-off, the trail being laid
        layCoins();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMicros();
            e.step(kDt);
            cpuMicros.push_back(threadCpuMicros() - cpuStart);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["z"] = RunnerZ();
        state.counters["flying"] = game.IsInFlypackMode() ? 1 : 0;
        countWorld(state);
        e.shutdown();
    }
    std::sort(micros.begin(), micros.end());
    std::sort(cpuMicros.begin(), cpuMicros.end());
    if (!micros.empty()) {
        state.counters["medianUs"] = micros[micros.size() / 2];
        state.counters["medianCpuUs"] = cpuMicros[cpuMicros.size() / 2];
    }
    engine::Physics::resetLayerCollisions();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PowerupFrame)->Unit(benchmark::kMicrosecond)->Iterations(300)->Arg(0)->Arg(1'000'000);

} // namespace
