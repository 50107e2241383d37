// Frame costs of the render layer: a lit scene and a frame of the bot's city run drawn
// off-screen on the software rasteriser, and the demo scene with the null back end.
#include "BenchOffscreen.h"
#include "BenchRunStart.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

void BM_OffscreenFrame500LitBoxes(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    engine::Engine eng;
    auto render = bench::OffscreenRenderer(state);
    if (!render) {
        return;
    }
    eng.addSystem(std::move(render));
    auto& camera = eng.createObject("Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 12, -20});
    camera.transform().setEulerAngles({25, 0, 0});
    camera.addComponent<engine::Camera>();
    auto& sun = eng.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<engine::Light>();
    for (int i = 0; i < 500; ++i) {
        auto& box = eng.createObject("Box");
        box.transform().setPosition(
            {static_cast<float>(i % 25) * 2.0f - 24.0f, 0, static_cast<float>(i / 25) * 3.0f});
        box.transform().setEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
        box.addComponent<engine::MeshRenderer>().meshName = "box";
    }
    eng.step(1.0f / 60); // first frame compiles shaders and uploads meshes
    glFinish();
    for (auto _ : state) {
        eng.step(1.0f / 60);
        glFinish(); // count the rasterising, not just the queuing
    }
}
BENCHMARK(BM_OffscreenFrame500LitBoxes)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A frame of the bot's run in the city as a player's screen shows it: the systems
// `runner` adds, the 3D views and the interface drawn at 1280x720 off-screen, the bot
// stumbling, dying and starting again as it does in `runner --bot`.
void BM_OffscreenCityRunFrame(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "runner-bench-offscreen-run";
    std::vector<double> millis;
    {
        engine::Engine e;
        auto render = bench::OffscreenRenderer(state);
        if (!render) {
            return;
        }
        e.addSystem<engine::InputSystem>();
        render->connect(e);
        e.addSystem(std::move(render));
        e.addSystem(engine::AudioSystem::create(true));
        e.addSystem<engine::PhysicsSystem>();
        bench::StartBotRun(e, folder, true, 7);
        e.stepFrames(600, bench::kDt); // past the menu and the intro
        glFinish();
        const double cpuStart = bench::ProcessCpuMs();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            e.step(bench::kDt);
            glFinish(); // count the rasterising, not just the queuing
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        bench::ReportCpuPerFrame(state, cpuStart);
        e.shutdown();
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["medianMs"] = millis[millis.size() / 2];
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OffscreenCityRunFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_HeadlessDemoFrame(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    engine::Screen::setSize(1280, 720);
    engine::Engine eng;
    eng.addSystem(engine::RenderSystem::createNull());
    if (!eng.loadScene("Demo")) {
        state.SkipWithError("the demo scene did not load");
        return;
    }
    eng.step(1.0f / 60);
    for (auto _ : state) {
        eng.step(1.0f / 60);
    }
}
BENCHMARK(BM_HeadlessDemoFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
