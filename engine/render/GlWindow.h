#pragma once

#include "engine/render/WindowOptions.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// An SDL window with a current OpenGL 3.3 core context.
class GlWindow {
public:
    // Null, with the reason in `error`, when SDL or the context cannot start.
    static std::unique_ptr<GlWindow> open(const WindowOptions& options, std::string* error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    void* context() const { return context_; }
    glm::ivec2 drawableSize() const;
    void swap();
    void makeCurrent();
    // False once the window is gone: GL objects are then released with the context.
    static bool contextAlive();
    // Changes with every new context, so data uploaded to an earlier one is redone.
    static unsigned generation();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace engine
