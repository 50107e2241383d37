#pragma once

// The GL renderer the off-screen benchmarks draw with: a hidden 1280x720 surface on the
// off-screen video driver, which needs no display, with no wait for the screen's refresh,
// on whatever rasteriser the machine has (llvmpipe without a GPU).
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace bench {

// Null, with the benchmark marked skipped and the reason given, when no context can be made.
inline std::unique_ptr<engine::RenderSystem> OffscreenRenderer(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Screen::setSize(1280, 720);
    engine::WindowOptions options;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    auto render = engine::RenderSystem::createWindow(options, &error);
    if (!render) {
        state.SkipWithError(("no off-screen GL context: " + error).c_str());
    }
    return render;
}

// The CPU time of every thread of the process (the rasteriser's threads too), in ms. On a
// shared machine a frame's wall time swings with the load; the work a frame takes does not.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Reports the process CPU time per iteration, from `startMs` (a ProcessCpuMs() reading
// taken before the loop), as "cpuMsPerFrame".
inline void ReportCpuPerFrame(benchmark::State& state, double startMs) {
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpuMsPerFrame"] = (ProcessCpuMs() - startMs) / frames;
}

// Adds the off-screen render system to `eng`; null (the benchmark skipped) without GL.
inline engine::RenderSystem* addOffscreenRender(engine::Engine& eng, benchmark::State& state) {
    auto render = OffscreenRenderer(state);
    if (!render) {
        return nullptr;
    }
    engine::RenderSystem* system = render.get();
    eng.addSystem(std::move(render));
    return system;
}

} // namespace bench
