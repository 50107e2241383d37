// Interface frames drawn off-screen at 1280x720 on the software rasteriser, with the shipped
// templates: the game-over screen's count (the eased score and coins), the main menu, and the
// chest opening revealing five prizes with its particles drawn over the interface.
#include "BenchOffscreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/InterfaceSceneCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileStorage.h"
#include "game/progression/ChestGrantNew.h"
#include "game/progression/OpenBoxPopupNew.h"
#include "game/progression/PrizeModel.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/GameOverScreenNew.h"
#include "game/screens/MainScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <memory>
#include <random>

namespace {

constexpr float kDt = 1.0f / 60;

// A hidden 1280x720 window on the off-screen driver with the interface's two overlays (the
// panels and the interface's scene camera), a scene camera, a UI root and the screen
// controller, over a scratch profile.
class OffscreenInterface {
public:
    OffscreenInterface() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("runner-bench-profile-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        ProfileStorage::setPersistentDataPath(dir_.string());
        PlayerInfoNew::ResetInstance();
        engine::Screen::setSize(1280, 720);
        eng_ = std::make_unique<engine::Engine>();
        engine::WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        auto render = engine::RenderSystem::createWindow(options, &error_);
        if (!render) {
            return;
        }
        render_ = render.get();
        eng_->addSystem(std::move(render));
        overlay_ = std::make_unique<engine::UIRenderer>(*eng_);
        render_->addOverlay(*overlay_);
        eng_->createObject("Camera").addComponent<engine::Camera>();
        auto& root = eng_->createObject("UI Root");
        root.addComponent<engine::UIRoot>();
        root.addComponent<engine::UICamera>();
        eng_->createObject("InterfaceScene", &root).addComponent<engine::InterfaceSceneCamera>().cullingMask =
            std::int64_t{1} << engine::Layers::nameToLayer("3DGUI");
        controller_ = &eng_->createObject("ScreenController", &root).addComponent<UIScreenControllerNew>();
        eng_->step(kDt);
    }
    ~OffscreenInterface() {
        if (render_) {
            render_->removeOverlay(*overlay_);
            overlay_->releaseDeviceObjects();
        }
        eng_.reset();
        GameStatsNew::ResetInstance();
        PlayerInfoNew::ResetInstance();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    OffscreenInterface(const OffscreenInterface&) = delete;
    OffscreenInterface& operator=(const OffscreenInterface&) = delete;

    // False, with the reason given to the benchmark, when no GL context could be made.
    bool ready(benchmark::State& state) const {
        if (!render_) {
            state.SkipWithError(("no off-screen GL context: " + error_).c_str());
        }
        return render_ != nullptr;
    }
    engine::Engine& engine() { return *eng_; }
    UIScreenControllerNew& controller() { return *controller_; }
    // One frame, finished on the rasteriser before the clock stops.
    void frame() {
        eng_->step(kDt);
        glFinish();
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
    engine::RenderSystem* render_ = nullptr;
    std::unique_ptr<engine::UIRenderer> overlay_;
    UIScreenControllerNew* controller_ = nullptr;
    std::string error_;
};

void runBenchmarkRepeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
}

void BM_OffscreenGameOverCountFrame(benchmark::State& state) {
    OffscreenInterface ui;
    if (!ui.ready(state)) {
        return;
    }
    PlayerInfoNew::Instance().highestScore(1'000'000'000);
    GameStatsNew::Instance().coins(200);
    GameStatsNew::Instance().score(5000);
    ui.controller().GameOverTriggered();
    auto* screen = dynamic_cast<GameOverScreenNew*>(ui.controller().GetScreenFromCache("GameoverUI"));
    if (!screen) {
        state.SkipWithError("GameoverUI did not load");
        return;
    }
    ui.engine().stepFrames(20, kDt);
    glFinish();
    const double cpuStart = bench::ProcessCpuMs();
    for (auto _ : state) {
        if (!screen->IsCounting()) {
            screen->SetupAfterChest();
        }
        ui.frame();
    }
    bench::ReportCpuPerFrame(state, cpuStart);
}
BENCHMARK(BM_OffscreenGameOverCountFrame)->Apply(runBenchmarkRepeated);

void BM_OffscreenFrontUIFrame(benchmark::State& state) {
    OffscreenInterface ui;
    if (!ui.ready(state)) {
        return;
    }
    PlayerInfoNew::Instance().tutorialStep(3);
    ui.controller().SwitchScreen(MainScreenNew::kName);
    ui.controller().CloseAllPopups();
    ui.engine().stepFrames(60, kDt);
    int frame = 0;
    const double cpuStart = bench::ProcessCpuMs();
    for (auto _ : state) {
        // The top bar counts now and then, as after a collect.
        if (frame++ % 120 == 0) {
            PlayerInfoNew::Instance().amountOfCoins(frame * 10);
        }
        ui.frame();
    }
    bench::ReportCpuPerFrame(state, cpuStart);
}
BENCHMARK(BM_OffscreenFrontUIFrame)->Apply(runBenchmarkRepeated);

// Five run chests opened card by card, over and over: every frame of the opening (the chest
// coming in, the reveals with their bursts and fire, the wait for the close).
void BM_OffscreenBoxOpenFiveReveals(benchmark::State& state) {
    OffscreenInterface ui;
    if (!ui.ready(state)) {
        return;
    }
    PrizeModel::LoadFile();
    auto grantAndShow = [&ui] {
        ui.controller().CloseAllPopups();
        ChestGrantNew::GrantRunChests(0b11111);
        ui.controller().PushPopup(OpenBoxPopupNew::kName);
    };
    grantAndShow();
    auto* popup = dynamic_cast<OpenBoxPopupNew*>(ui.controller().GetScreenFromCache(OpenBoxPopupNew::kName));
    if (!popup || popup->RevealedPrizes().size() != 5) {
        state.SkipWithError("Box_Open did not open five prizes");
        return;
    }
    auto* camera = ui.engine().findObjectOfType<engine::InterfaceSceneCamera>();
    std::size_t particles = 0;
    std::int64_t frames = 0;
    const double cpuStart = bench::ProcessCpuMs();
    for (auto _ : state) {
        if (popup->openCount == 0 && !popup->openHasStarted) {
            grantAndShow();
        }
        ui.frame();
        ++frames;
        const auto& drawn = camera->frame();
        particles += drawn.viewCount > 0 ? drawn.views[0].particles.size() : 0;
    }
    bench::ReportCpuPerFrame(state, cpuStart);
    ChestGrantNew::Reset();
    state.counters["particleSystemsDrawn"] = benchmark::Counter(
        static_cast<double>(particles) / static_cast<double>(std::max<std::int64_t>(frames, 1)));
}
BENCHMARK(BM_OffscreenBoxOpenFiveReveals)->Apply(runBenchmarkRepeated);

} // namespace
