// The main menu "FrontUI" from its shipped template: the first load (template read,
// objects built, the screen initialised and shown), a later show of the loaded screen (a
// return to the menu: notices, day bookkeeping, due popups), and a frame of the shown
// menu while its top bar counts coins up; and the collect at game over, from the tap to the
// shown menu, as the slowest frame of the change.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/GameOverScreenNew.h"
#include "game/screens/MainScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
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

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Game over after a run with coins, the count skipped; the collect pays and switches to the
// menu loaded before the run. Timed: the slowest of the tap and the frames until the menu is
// on top, against the 16.7 ms of a frame at 60 per second.
void GameOverCollectToFrontUI(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Menu menu;
    menu.controller->SwitchScreen(MainScreenNew::kName);
    menu.controller->CloseAllPopups();
    menu.e.step(kDt);
    int frames = 0;
    double collectCpu = 0;
    for (auto _ : state) {
        PlayerInfoNew::Instance().highestScore(1'000'000'000);
        GameStatsNew::Instance().coins(150);
        GameStatsNew::Instance().score(4000);
        menu.controller->GameOverTriggered();
        menu.e.stepFrames(30, kDt);
        auto* screen = dynamic_cast<GameOverScreenNew*>(menu.controller->GetScreenFromCache("GameoverUI"));
        if (!screen) {
            state.SkipWithError("GameoverUI did not load");
            return;
        }
        screen->OnJumpCountBtnClick();
        menu.e.step(kDt);
        auto start = Clock::now();
        const double cpuStart = threadCpuSeconds();
        screen->OnNormalGetClick();
        collectCpu += threadCpuSeconds() - cpuStart;
        auto slowest = Clock::now() - start;
        for (int frame = 0; frame < 120 && menu.controller->GetTopScreenName() != MainScreenNew::kName;
             ++frame) {
            start = Clock::now();
            menu.e.step(kDt);
            slowest = std::max(slowest, Clock::now() - start);
            ++frames;
        }
        state.SetIterationTime(std::chrono::duration<double>(slowest).count());
        menu.controller->CloseAllPopups();
        menu.e.stepFrames(10, kDt);
    }
    state.counters["framesToMenu"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    // The collect's own work, without the wait for the profile's file to reach the disk.
    state.counters["collectCpuMs"] =
        benchmark::Counter(collectCpu * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(GameOverCollectToFrontUI)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
