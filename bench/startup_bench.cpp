/*
 * Times a cold start: with the clock stopped a pass wipes the data folder and start-up state, then
 * with it running builds an engine, loads the first scene and steps until loading reports
 * finished.
 */
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "game/core/GlobalInitNew.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/SettingsNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/progression/TasksManagerNew.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Headless start-up from the first frame of "LoadingScene" to the loading-finished flag,
// with every table, the profile and the city scenes.
void StartupToLoadingFinished(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "runner-bench-startup";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        engine::PersistentData::setPath(folder);
        LoadSceneNew::ResetStartUpState();
        state.ResumeTiming();
        {
            engine::Engine e;
            e.loadScene("LoadingScene");
            // The cap of 1000 frames, about 16.7 simulated seconds, ends the pass even if the flag
            // is never set.
            for (int i = 0; i < 1000 && !LoadSceneBase::finished; ++i) {
                e.step(1.0f / 60);
            }
            // Pausing inside the scope leaves the engine's destructor out of the timing.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StartupToLoadingFinished)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
