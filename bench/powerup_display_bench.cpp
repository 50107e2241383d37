// The in-run display's power-up parts: a headless frame with "IngameUI" shown, three timer
// rows, three corner slots and the boost panel, against the same frame with the display
// but no power-ups.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "game/progression/UpgradesNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/IngameScreenNew.h"
#include "game/screens/SlideinPowerupHelperNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <benchmark/benchmark.h>

namespace {

// Argument 0 times the display alone and argument 1 adds the power-ups; all else is the same, so
// the difference between the two is their cost.
void BM_IngameFrameWithPowerups(benchmark::State& state) {
    engine::Engine engine;
    engine::Screen::setSize(720, 1280);
    GameStatsNew::ResetInstance();
    UpgradesNew::LoadFile();
    auto& root = engine.createObject("UI Root");
    root.addComponent<engine::UIRoot>();
    root.addComponent<engine::UICamera>();
    auto* controller = &engine.createObject("Screens", &root).addComponent<UIScreenControllerNew>();
    engine.step(1.0f / 60);
    controller->PushScreen(IngameScreenNew::kName);
    // Half a second of frames after the push, so the display's opening work stays out of the
    // timing.
    engine.stepFrames(30, 1.0f / 60);
    if (state.range(0) != 0) {
        auto& stats = GameStatsNew::Instance();
        for (PropTypeNew kind :
             {PropTypeNew::coinmagnet, PropTypeNew::supershoes, PropTypeNew::doubleMultiplier}) {
            // A time left this large keeps the rows from running out while frames are being timed.
            stats.RegisterPowerup(kind)->LeftTime(1e6f);
        }
        // The cast gives null if the cache holds no such screen, and the slide-in part is then
        // skipped without an error.
        if (auto* screen =
                dynamic_cast<IngameScreenNew*>(controller->GetScreenFromCache(IngameScreenNew::kName));
            screen && screen->slideinPowerups) {
            screen->slideinPowerups->ShowPowerups();
            screen->slideinPowerups->showDuration = 1e9f;
        }
        // Another untimed second, so the rows and slots are set up before measuring.
        engine.stepFrames(60, 1.0f / 60);
    }
    for (auto _ : state) {
        engine.step(1.0f / 60);
    }
    // The stats are a shared instance; without this the registered power-ups would outlast this
    // benchmark.
    GameStatsNew::ResetInstance();
}
BENCHMARK(BM_IngameFrameWithPowerups)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
