#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/LayersNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/RemoteManager.h"
#include "game/progression/TasksManagerNew.h"
#include "game/run/CharacterNew.h"
#include "game/run/GameNew.h"
#include "game/run/GameStatsNew.h"
#include "game/run/RunningNew.h"
#include "support/TaskTally.h"

#include <gtest/gtest.h>

// A game scene with the run controller, the running state and a real runner on a long
// level ground, stepped at 60 frames a second, with every run singleton fresh.
class RunFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    RunFixture() {
        // The run reads the player's profile: the tally's scratch one, which the tests set.
        GameNew::ResetRunState();
        input = &engine.addSystem<engine::InputSystem>();
        engine.addSystem<engine::PhysicsSystem>();
        engine::Physics::resetLayerCollisions();
        engine::Layers::loadProjectLayers();
        LayersNew::Init();
        CharacterNew::ResetInstance();
    }
    ~RunFixture() override {
        engine.shutdown();
        GameNew::ResetInstance();
        GameStatsNew::ResetInstance();
        CharacterNew::ResetInstance();
        engine::Physics::resetLayerCollisions();
    }

    GameNew& makeGame() {
        makeRunner();
        auto& states = engine.createObject("States");
        running = &states.addComponent<RunningNew>();
        auto& root = engine.createObject("Game");
        game = &root.addComponent<GameNew>();
        engine.step(kDt);
        return *game;
    }

    // The runner as the character prefab builds it: a capsule controller, a trigger
    // capsule that meets the obstacles, and a model, on a ground that outlasts any run.
    void makeRunner() {
        auto& ground = engine.createObject("ground");
        ground.setTag("Ground");
        ground.transform().setPosition({0, -1, 49000});
        ground.addComponent<engine::BoxCollider>().setSize({200, 2, 100000});
        auto& body = engine.createObject("Character");
        body.setTag("Player");
        auto& controller = body.addComponent<engine::CharacterController>();
        controller.setRadius(2);
        controller.setHeight(10);
        controller.setCenter({0, 5, 0});
        auto& trigger = engine.createObject("CharacterCollider", &body);
        auto& capsule = trigger.addComponent<engine::CapsuleCollider>();
        capsule.isTrigger = true;
        capsule.setRadius(3);
        capsule.setHeight(12);
        capsule.setCenter({0, 6, 0});
        auto& model = engine.createObject("characterModel", &body);
        runner = &body.addComponent<CharacterNew>();
        runner->characterModel = &model;
        runner->characterCollider = &capsule;
    }

    void stepSeconds(float seconds) { engine.stepFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    // What the missions counted of an action (since its last reset).
    int reportsOf(TaskTargetNew target) const { return TaskTally::Of(target); }

    TaskTally tally = TaskTally::WithScratchProfile();
    engine::Engine engine;
    engine::InputSystem* input = nullptr;
    GameNew* game = nullptr;
    RunningNew* running = nullptr;
    CharacterNew* runner = nullptr;
};
