#pragma once

#include "RunnerOptions.h"
#include "engine/input/InputScript.h"

#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace engine {
class Engine;
class RenderSystem;
class DebugOverlay;
} // namespace engine

// The systems the runner plugs into the engine, made in one place.
struct BackEnds {
    engine::RenderSystem* render = nullptr;
    std::unique_ptr<engine::DebugOverlay> overlay;
    bool windowed = false;
};

// Adds rendering (a window, a hidden off-screen surface when a headless run wants a
// screenshot, or the null renderer), input playing `script`, and audio to the engine.
// Null, with the reason in `error` and nothing added, when no window could be made.
std::unique_ptr<BackEnds> addBackEnds(engine::Engine& engine, const RunnerOptions& options,
                                      std::optional<engine::InputScript> script, std::string& error);

// Every SDL event of the main loop passes through here: the input back end hooks
// in here.
void forwardEventToInput(const SDL_Event& event);
