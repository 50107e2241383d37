#pragma once

// The GL renderer the off-screen benchmarks draw with: a hidden 1280x720 surface on the
// off-screen video driver, which needs no display, with no wait for the screen's refresh,
// on whatever rasteriser the machine has (llvmpipe without a GPU).
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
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
