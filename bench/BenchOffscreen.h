#pragma once

// The hidden 1280x720 GL window the off-screen frame benchmarks draw into, on whatever
// rasteriser the machine has (llvmpipe without a GPU).
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace bench {

// Adds the off-screen render system to `eng`; null (the benchmark skipped) without GL.
inline engine::RenderSystem* addOffscreenRender(engine::Engine& eng, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Screen::setSize(1280, 720);
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto render = engine::RenderSystem::createWindow(options, &error);
    if (!render) {
        state.SkipWithError(("no off-screen GL context: " + error).c_str());
        return nullptr;
    }
    engine::RenderSystem* system = render.get();
    eng.addSystem(std::move(render));
    return system;
}

} // namespace bench
