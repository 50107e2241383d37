/*
 * Runs scene loads and unloads as routines that wait frame by frame and report through optional
 * callbacks.
 */
#include "game/track/TrackSceneManagerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

ENGINE_REGISTER_COMPONENT(TrackSceneManagerNew);

// Arguments are taken by value so that they live in the routine's frame across the waits.
engine::Routine TrackSceneManagerNew::LoadSceneAsync(std::string sceneName, std::function<void(float)> update,
                                                     std::function<void()> finish) {
    auto op = engine::Engine::current().loadSceneAsync(sceneName);
    // With no operation the loop is skipped and finish runs at once, without a progress report.
    while (op && !op->isDone()) {
        if (update) {
            update(op->progress());
        }
        co_await engine::nextFrame();
    }
    if (finish) {
        finish();
    }
}

engine::Routine TrackSceneManagerNew::UnloadSceneAsync(std::string sceneName,
                                                       std::function<void(float)> update,
                                                       std::function<void()> finish) {
    auto& engine = engine::Engine::current();
    engine.unloadScene(sceneName);
    // The unload completes at the end of the frame in which it was asked for.
    if (update) {
        // Zero is the only progress an unload reports.
        update(0);
    }
    co_await engine::nextFrame();
    if (finish) {
        finish();
    }
}
