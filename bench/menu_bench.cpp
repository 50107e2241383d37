// The main menu "FrontUI" from its shipped template: the first load (template read,
// objects built, the screen initialised and shown), a later show of the loaded screen (a
// return to the menu: notices, day bookkeeping, due popups), and a frame of the shown
// menu while its top bar counts coins up.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PlayerInfoNew.h"
#include "game/screens/MainScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Menu {
    engine::Engine e;
    UIScreenControllerNew* controller = nullptr;
    Menu() {
        // A scratch profile: the player's own is neither read nor written.
        engine::PersistentData::setPath(std::filesystem::temp_directory_path() / "runner-menu-bench");
        engine::Screen::setSize(720, 1280);
        auto& root = e.createObject("UI Root");
        root.addComponent<engine::UIRoot>();
        root.addComponent<engine::UICamera>();
        controller = &e.createObject("ScreenController", &root).addComponent<UIScreenControllerNew>();
        PlayerInfoNew::Instance().tutorialStep(3);
        e.step(kDt);
    }
};

void FrontUIFirstLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = std::make_unique<Menu>();
        engine::Resources::clearCache();
        state.ResumeTiming();
        menu->controller->SwitchScreen(MainScreenNew::kName);
        benchmark::DoNotOptimize(menu->controller->GetScreenFromCache(MainScreenNew::kName));
        state.PauseTiming();
        menu.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FrontUIFirstLoad)->Unit(benchmark::kMillisecond);

void FrontUILaterShow(benchmark::State& state) {
    Menu menu;
    menu.controller->SwitchScreen(MainScreenNew::kName);
    menu.e.step(kDt);
    for (auto _ : state) {
        menu.controller->SwitchScreen(MainScreenNew::kName);
        state.PauseTiming();
        menu.controller->CloseAllPopups();
        menu.e.step(kDt);
        state.ResumeTiming();
    }
}
BENCHMARK(FrontUILaterShow)->Unit(benchmark::kMicrosecond);

void FrontUIFrameCountingCoins(benchmark::State& state) {
    Menu menu;
    menu.controller->SwitchScreen(MainScreenNew::kName);
    menu.controller->CloseAllPopups();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            PlayerInfoNew::Instance().amountOfCoins(frame * 10);
        }
        menu.e.step(kDt);
    }
}
BENCHMARK(FrontUIFrameCountingCoins)->Unit(benchmark::kMicrosecond);

} // namespace
