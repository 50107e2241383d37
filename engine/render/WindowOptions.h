#pragma once

#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Runner";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    // No visible window: with SDL_VIDEODRIVER=offscreen this needs no display at all.
    bool hidden = false;
    bool vsync = true;
};

} // namespace engine
