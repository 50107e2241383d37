// Frame costs of the render layer: a lit scene drawn off-screen on the software
// rasteriser, and the demo scene with the null back end.
#include "BenchOffscreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>

namespace {

void BM_OffscreenFrame500LitBoxes(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    engine::Engine eng;
    if (!bench::addOffscreenRender(eng, state)) {
        return;
    }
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
