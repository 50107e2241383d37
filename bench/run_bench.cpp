// One headless frame of a bot's run on the test track: input, physics, the run
// controller, the running state, the character, the guard and the camera.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "game/core/RemoteManager.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunBot.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The run saves the profile; keep it out of the player's own data folder.
void useScratchDataFolder() {
    static const auto folder =
        std::filesystem::temp_directory_path() / ("runner-bench-run-" + std::to_string(getpid()));
    engine::PersistentData::setPath(folder);
}

std::unique_ptr<engine::Engine> startRun() {
    useScratchDataFolder();
    GameNew::ResetRunState();
    auto engine = std::make_unique<engine::Engine>();
    installRunBot(*engine, RunBotOptions{});
    // Past the menu and the intro, into the run proper.
    engine->stepFrames(180, kDt);
    return engine;
}

void stopRun(std::unique_ptr<engine::Engine>& engine) {
    engine->shutdown();
    engine.reset();
    GameNew::ResetInstance();
    CharacterNew::ResetInstance();
}

void BM_RunFrame(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    auto engine = startRun();
    int frame = 0;
    for (auto _ : state) {
        engine->step(kDt);
        if (++frame % 600 == 0) {
            state.PauseTiming();
            GameNew* game = GameNew::Instance();
            // The test track ends; start over before the runner leaves it.
            if (!game || game->RunnerPosition().z > 18000) {
                stopRun(engine);
                engine = startRun();
            }
            state.ResumeTiming();
        }
    }
    stopRun(engine);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
