#include "BackEnds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <iostream>

namespace {

std::unique_ptr<engine::RenderSystem> makeRenderer(const RunnerOptions& options, bool& windowed) {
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
    std::string error;
    auto render = engine::RenderSystem::createWindow(window, &error);
    if (!render) {
        engine::Log::error("No OpenGL window: " + error);
        return nullptr;
    }
    windowed = !options.headless;
    return render;
}

} // namespace

std::unique_ptr<BackEnds> addBackEnds(engine::Engine& engine, const RunnerOptions& options) {
    auto backEnds = std::make_unique<BackEnds>();
    engine::Screen::setSize(options.width, options.height);
    // Input goes first so every later system and component sees this frame's touches.
    auto& input = engine.addSystem<engine::InputSystem>();
    if (!options.inputFile.empty()) {
        std::string error;
        auto script = engine::InputScript::load(options.inputFile, &error);
        if (!script) {
            engine::Log::error("--input: " + error);
            return nullptr;
        }
        input.playScript(std::move(*script));
    }
    auto render = makeRenderer(options, backEnds->windowed);
    if (!render) {
        return nullptr;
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
