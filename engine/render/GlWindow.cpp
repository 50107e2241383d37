/*
 * Opens an SDL window with its OpenGL context and tears both down again. Two process-wide values
 * outlive the window object: whether a context is alive, and a counter that goes up with each one
 * opened. Code that holds GL names compares against them to tell whether its names still mean
 * anything.
 */
#include "engine/render/GlWindow.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

namespace engine {
namespace {

bool& aliveFlag() {
    static bool alive = false;
    return alive;
}

unsigned& generationCounter() {
    static unsigned generation = 0;
    return generation;
}

// Keeps the GL driver's libraries loaded for the rest of the process. Closing the
// window would otherwise unload them, which gains nothing for a game and leaves
// the driver's one-time allocations without names in leak reports (so they could
// not be told apart from ours).
void pinLoadedLibraries() {
    // Runs after the context exists, since the driver's libraries are loaded by then. RTLD_NOLOAD
    // loads nothing new and RTLD_NODELETE marks what is there as permanent; returning 0 keeps the
    // walk going.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

} // namespace

std::unique_ptr<GlWindow> GlWindow::open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<GlWindow> {
        if (error) {
            *error = what + ": " + SDL_GetError();
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("SDL video did not start");
    }
    // Made right after SDL starts, so that the destructor balances the init on the failing returns
    // below. The error text is read before that clean-up runs.
    std::unique_ptr<GlWindow> w(new GlWindow());
    // SDL reads these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_SHOWN;
    }
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!w->window_) {
        return fail("No window");
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        return fail("No OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // A hidden window shows nothing, so its swaps do not wait for the display.
    SDL_GL_SetSwapInterval(options.vsync && !options.hidden ? 1 : 0);
    pinLoadedLibraries();
    aliveFlag() = true;
    // The first context gets generation 1, so the 0 of a fresh GlTexture does not match it.
    ++generationCounter();
    return w;
}

GlWindow::~GlWindow() {
    // Cleared first, so that textures destroyed from here on leave their names to the context.
    aliveFlag() = false;
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measured in pixels, which can exceed the window size on high-DPI screens: 800x600 at scale 2
// gives 1600x1200.
glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

bool GlWindow::contextAlive() {
    return aliveFlag();
}

unsigned GlWindow::generation() {
    return generationCounter();
}

} // namespace engine
