#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "game/core/DevicePerformanceEvaluator.h"
#include "game/core/LoadSceneNew.h"
#include "game/progression/FreeRewardManagerNew.h"
#include "game/run/GameNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "support/TempDir.h"

#include <functional>
#include <utility>

namespace test_support {

// A device with memory and cores to spare, so start-up keeps the full frame rate and quality.
inline void useRoomyDevice() {
    Global::DeviceFacts facts;
    facts.systemMemoryMB = 8000;
    facts.processorCount = 8;
    Global::DevicePerformanceEvaluator::setFacts(facts);
}

inline bool menuShown() {
    auto* ui = UIScreenControllerNew::Instance();
    return ui && ui->GetTopScreenName() == UIScreenControllerNew::kFrontUI;
}

// How a test waits on the shipped start-up; each test keeps its own time limits.
struct ShippedLoad {
    float dt = 1.0f / 60;
    // Frames the loading ("Merge" and the cities) may take.
    int maxFrames = 1800;
    // Also wait for the main menu, which comes only once the intro pan around the city ends,
    // well after the loading: loading and menu together may take maxFrames + menuFrames.
    bool untilMenu = false;
    int menuFrames = 0;
    // Frames stepped once all is up, for what settles a little later.
    int settleFrames = 0;
    // Made the active scene, as `runner` makes it.
    bool activate = false;
    // Run after every frame stepped (a seeded run's clock, say).
    std::function<void()> afterStep;

    static ShippedLoad within(int frames, float step = 1.0f / 60) {
        ShippedLoad load;
        load.maxFrames = frames;
        load.dt = step;
        return load;
    }
    ShippedLoad& thenMenu(int frames) {
        untilMenu = true;
        menuFrames = frames;
        return *this;
    }
    ShippedLoad& settle(int frames) {
        settleFrames = frames;
        return *this;
    }
    ShippedLoad& activated() {
        activate = true;
        return *this;
    }
    ShippedLoad& each(std::function<void()> fn) {
        afterStep = std::move(fn);
        return *this;
    }
};

namespace detail {

// Steps until `done` or until `frame` reaches `limit`; `frame` counts on across calls.
inline void stepUntil(engine::Engine& engine, const ShippedLoad& load, int& frame, int limit,
                      const std::function<bool()>& done) {
    for (; frame < limit && !done(); ++frame) {
        engine.step(load.dt);
        if (load.afterStep) {
            load.afterStep();
        }
    }
}

} // namespace detail

// Steps a start-up already begun from "LoadingScene" until the loading ends (and the menu
// is up, when asked), then the settling frames. False when it did not come in time.
inline bool finishShippedLoad(engine::Engine& engine, const ShippedLoad& load = {}) {
    int frame = 0;
    detail::stepUntil(engine, load, frame, load.maxFrames, [] { return LoadSceneBase::finished; });
    if (!LoadSceneBase::finished) {
        return false;
    }
    if (load.untilMenu) {
        detail::stepUntil(engine, load, frame, load.maxFrames + load.menuFrames, menuShown);
        if (!menuShown()) {
            return false;
        }
    }
    int settled = 0;
    detail::stepUntil(engine, load, settled, load.settleFrames, [] { return false; });
    return true;
}

// Starts the game as `runner` does, from "LoadingScene" ("Merge", then the cities), and
// steps as `load` says. False when the scene is missing or start-up did not come in time.
inline bool loadShippedScenes(engine::Engine& engine, const ShippedLoad& load = {}) {
    engine::Scene* scene = engine.loadScene("LoadingScene");
    if (scene && load.activate) {
        engine.setActiveScene(*scene);
    }
    return scene && finishShippedLoad(engine, load);
}

// The same, up to the main menu.
inline bool loadShippedMenu(engine::Engine& engine, float dt = 1.0f / 60) {
    ShippedLoad load;
    load.dt = dt;
    load.untilMenu = true;
    return loadShippedScenes(engine, load);
}

// What a test of the shipped menu starts from and leaves behind: a scratch data folder, noon
// UTC of 10 June 2026 on a fake clock (far from a day change while popups play), and fresh
// start-up, run and reward state. Declare it before the engine, and shut the engine down
// before it goes.
class ShippedMenuSession {
public:
    ShippedMenuSession() {
        engine::PersistentData::setPath(dir_.path());
        engine::Clock::setFake(1'781'092'800LL * 1'000'000LL);
        reset();
    }
    ~ShippedMenuSession() {
        reset();
        engine::Clock::useSystem();
        engine::PersistentData::resetPath();
    }
    ShippedMenuSession(const ShippedMenuSession&) = delete;
    ShippedMenuSession& operator=(const ShippedMenuSession&) = delete;

private:
    static void reset() {
        LoadSceneNew::ResetStartUpState();
        GameNew::ResetRunState();
        FreeRewardManagerNew::ResetInstance();
    }
    TempDir dir_;
};

} // namespace test_support
