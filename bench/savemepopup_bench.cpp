// The revive offer: its first show from the shipped template (load, initialise, show)
// and a later show of the kept popup, under the shipped in-run display.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/io/PersistentData.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// An engine with the in-run display already pushed, ready for a popup. The controller pointer is
// borrowed from an object in the engine and is valid only as long as the stage.
struct Stage {
    engine::Engine engine;
    UIScreenControllerNew* controller = nullptr;
    Stage() {
        engine::Screen::setSize(720, 1280);
        auto& root = engine.createObject("UI Root");
        root.addComponent<engine::UIRoot>();
        root.addComponent<engine::UICamera>();
        controller = &engine.createObject("ScreenController", &root).addComponent<UIScreenControllerNew>();
        // Runs a frame on the new objects before the first screen is pushed.
        engine.step(kDt);
        controller->PushScreen("IngameUI");
        engine.step(kDt);
    }
    ~Stage() { engine.shutdown(); }
};

void scratchProfile() {
    // Static, so both benchmarks use one folder; creating it again when it exists is harmless.
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() / "runner-bench-saveme";
    std::filesystem::create_directories(dir);
    engine::PersistentData::setPath(dir);
}

// Each pass gets a stage of its own, built and destroyed with the clock paused, so only PushPopup
// is timed and no popup is kept from the pass before.
void BM_SaveMePopupFirstShow(benchmark::State& state) {
    scratchProfile();
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>();
        SaveMeManagerNew::ResetForTests();
        state.ResumeTiming();
        stage->controller->PushPopup(SaveMeManagerNew::kSaveMePopup);
        state.PauseTiming();
        stage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveMePopupFirstShow)->Unit(benchmark::kMillisecond);

void BM_SaveMePopupLaterShow(benchmark::State& state) {
    scratchProfile();
    Stage stage;
    // The untimed first show, so that the loop meets a popup that has been loaded already.
    stage.controller->PushPopup(SaveMeManagerNew::kSaveMePopup);
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass begins with the popup open, from the show above or from the previous pass. It
        // is closed and given 12 frames (0.2 s), then the revive count and the manager's state are
        // cleared so that every timed show starts from the same point.
        stage.controller->ClosePopup();
        stage.engine.stepFrames(12, kDt);
        GameStatsNew::Instance().reviveCount = 0;
        SaveMeManagerNew::ResetForTests();
        state.ResumeTiming();
        stage.controller->PushPopup(SaveMeManagerNew::kSaveMePopup);
    }
}
BENCHMARK(BM_SaveMePopupLaterShow)->Unit(benchmark::kMicrosecond);

} // namespace
