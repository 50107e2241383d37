#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/core/RemoteManager.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunProfileSeam.h"
#include "game/run/RunningNew.h"
#include "support/TaskTally.h"

#include <gtest/gtest.h>

// A game scene with the run controller and the running state, stepped at 60 frames a
// second, with every run singleton fresh.
class RunFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    RunFixture() {
        GameNew::ResetRunState();
        // The missions keep their counts in a scratch profile; the run reads the seam's
        // own values, which the tests set.
        RunProfileSeam::Instance().followPlayerProfile = false;
        input = &engine.addSystem<engine::InputSystem>();
    }
    ~RunFixture() override {
        engine.shutdown();
        GameNew::ResetInstance();
        GameStatsNew::ResetInstance();
    }

    GameNew& makeGame() {
        auto& states = engine.createObject("States");
        running = &states.addComponent<RunningNew>();
        auto& root = engine.createObject("Game");
        game = &root.addComponent<GameNew>();
        engine.step(kDt);
        return *game;
    }

    void stepSeconds(float seconds) { engine.stepFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    // What the missions counted of an action (since its last reset).
    int reportsOf(TaskTargetNew target) const { return TaskTally::Of(target); }

    TaskTally tally = TaskTally::WithScratchProfile();
    engine::Engine engine;
    engine::InputSystem* input = nullptr;
    GameNew* game = nullptr;
    RunningNew* running = nullptr;
};
