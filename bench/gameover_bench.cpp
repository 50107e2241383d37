// The game-over screen's count drawn off-screen at 1280x720 on the software rasteriser:
// one frame of the eased score and coins with the shipped template.
#include "BenchOffscreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIRoot.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/ProfileStorage.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/GameOverScreenNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <memory>
#include <random>

namespace {

void BM_OffscreenGameOverCountFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    std::random_device rd;
    const auto dir =
        std::filesystem::temp_directory_path() / ("runner-bench-profile-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    ProfileStorage::setPersistentDataPath(dir.string());
    PlayerInfoNew::ResetInstance();
    engine::Screen::setSize(1280, 720);
    {
        engine::Engine eng;
        engine::RenderSystem* system = bench::addOffscreenRender(eng, state);
        if (!system) {
            return;
        }
        engine::UIRenderer overlay(eng);
        system->addOverlay(overlay);
        eng.createObject("Camera").addComponent<engine::Camera>();
        auto& root = eng.createObject("UI Root");
        root.addComponent<engine::UIRoot>();
        root.addComponent<engine::UICamera>();
        auto* controller = &eng.createObject("ScreenController", &root).addComponent<UIScreenControllerNew>();
        eng.step(1.0f / 60);
        PlayerInfoNew::Instance().highestScore(1'000'000'000);
        GameStatsNew::Instance().coins(200);
        GameStatsNew::Instance().score(5000);
        controller->GameOverTriggered();
        auto* screen = dynamic_cast<GameOverScreenNew*>(controller->GetScreenFromCache("GameoverUI"));
        if (!screen) {
            state.SkipWithError("GameoverUI did not load");
            return;
        }
        eng.stepFrames(20, 1.0f / 60);
        glFinish();
        for (auto _ : state) {
            if (!screen->IsCounting()) {
                screen->SetupAfterChest();
            }
            eng.step(1.0f / 60);
            glFinish();
        }
        system->removeOverlay(overlay);
        overlay.releaseDeviceObjects();
    }
    GameStatsNew::ResetInstance();
    PlayerInfoNew::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_OffscreenGameOverCountFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
