#pragma once

#include "engine/core/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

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

} // namespace test_support
