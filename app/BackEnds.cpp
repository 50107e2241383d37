#include "BackEnds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/StderrCapture.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <iostream>

namespace {

std::unique_ptr<engine::RenderSystem> makeRenderer(const RunnerOptions& options, bool& windowed,
                                                   std::string& error) {
    windowed = false;
    if (options.headless && options.screenshot.empty()) {
        return engine::RenderSystem::createNull();
    }
    engine::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    if (options.headless) {
        // A screenshot needs real frames: draw them on the off-screen driver, which
        // needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window.hidden = true;
        window.resizable = false;
    }
    std::unique_ptr<engine::RenderSystem> render;
    {
        // Video drivers that fail to connect say so on the terminal; the log keeps it.
        engine::StderrCapture capture;
        render = engine::RenderSystem::createWindow(window, &error);
        if (std::string noise = capture.finish(); !noise.empty()) {
            engine::Log::debug("Video: " + noise);
        }
    }
    if (!render) {
        return nullptr;
    }
    // When no display answers, SDL falls back to drawing off-screen: a window that
    // nobody would ever see.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.headless && (driver == "offscreen" || driver == "dummy")) {
        error = "the display did not answer";
        return nullptr;
    }
    windowed = !options.headless;
    return render;
}

} // namespace

std::unique_ptr<BackEnds> addBackEnds(engine::Engine& engine, const RunnerOptions& options,
                                      std::optional<engine::InputScript> script, std::string& error) {
    auto backEnds = std::make_unique<BackEnds>();
    engine::Screen::setSize(options.width, options.height);
    // The window first: when it cannot be made nothing has been added yet, and the
    // caller may try again headless.
    auto render = makeRenderer(options, backEnds->windowed, error);
    if (!render) {
        return nullptr;
    }
    // Input goes first among the systems so every later one sees this frame's touches.
    auto& input = engine.addSystem<engine::InputSystem>();
    if (script) {
        input.playScript(std::move(*script));
    }
    backEnds->render = render.get();
    if (backEnds->windowed) {
        if (SDL_Window* w = render->window()) {
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(w, &dw, &dh);
            engine::Screen::setSize(dw, dh);
        }
    }
    // Also on the off-screen surface, so screenshots show what the overlay draws.
    backEnds->overlay = engine::DebugOverlay::create(*render);
    render->connect(engine);
    engine.addSystem(std::move(render));
    engine.addSystem(engine::AudioSystem::create(options.headless));
    engine.addSystem<engine::PhysicsSystem>();
    return backEnds;
}

void forwardEventToInput(const SDL_Event& event) {
    if (auto* input = engine::InputSystem::current()) {
        input->handleSdlEvent(event);
    }
}
