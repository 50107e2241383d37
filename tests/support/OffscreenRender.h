#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace test_support {

// A hidden GL window of the given size on SDL's off-screen video driver (Mesa's software
// rasteriser, no display needed), with the screen size and render settings reset to match.
// Null, with the reason in `error`, when no context could be made.
inline std::unique_ptr<engine::RenderSystem> offscreenRenderSystem(int width, int height,
                                                                   std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Screen::setSize(width, height);
    engine::RenderSettings::reset();
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    return engine::RenderSystem::createWindow(options, &error);
}

// The headless renderer `runner --headless` draws with, added to `engine`: frames are prepared
// (culled, skinned) but not drawn.
inline engine::RenderSystem* addNullRender(engine::Engine& engine) {
    auto system = engine::RenderSystem::createNull();
    engine::RenderSystem* render = system.get();
    engine.addSystem(std::move(system));
    return render;
}

// The same system added to `engine`; null, with the reason in `error`, without a context.
inline engine::RenderSystem* addOffscreenRender(engine::Engine& engine, int width, int height,
                                                std::string& error) {
    auto system = offscreenRenderSystem(width, height, error);
    engine::RenderSystem* render = system.get();
    if (system) {
        engine.addSystem(std::move(system));
    }
    return render;
}

// Takes the frame just drawn; when RUNNER_SHOT_DIR is set, keeps it there as
// "<name>_<width>x<height>.png" for a look. False when no frame could be read.
inline bool keepScreenshot(engine::RenderSystem& render, const std::string& name) {
    auto shot = render.screenshot();
    if (!shot) {
        return false;
    }
    if (const char* folder = std::getenv("RUNNER_SHOT_DIR")) {
        shot->savePng(std::string(folder) + "/" + name + "_" + std::to_string(engine::Screen::width()) + "x" +
                      std::to_string(engine::Screen::height()) + ".png");
    }
    return true;
}

} // namespace test_support
