/*
 * Builds a small runner scene in code, with a ground, a guard and a player, and leaves the speed
 * and the mode flags to the test. The constructor wires the neighbours' callbacks to the fixture's
 * own fields, so a value written there is what the runner gets the next time it asks. A test
 * places obstacles, calls startStepping to have the runner move each frame, and lets time pass
 * with stepFor. Static state is reset before the scene is built and again when it goes.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/LayersNew.h"
#include "game/run/BossNew.h"
#include "game/run/CharacterNeighboursNew.h"
#include "game/run/CharacterNew.h"

#include <gtest/gtest.h>
#include <string>

// Steps the runner the way the running state does: gravity, forward move, buffered jump.
class RunnerStepper : public engine::Component {
    ENGINE_COMPONENT(RunnerStepper)
    void update() override {
        // Looked up each frame; on an object without a character the update does nothing.
        if (auto* c = getComponent<CharacterNew>()) {
            c->ApplyGravity();
            c->MoveForward();
            c->CheckInAirJump();
        }
    }
};

// A level ground, a runner with its controller, trigger capsule and model, and a guard,
// wired to neighbours whose speed and mode flags the test sets.
class RunnerFixture : public ::testing::Test {
protected:
    RunnerFixture() {
        engine.addSystem<engine::PhysicsSystem>();
        // Layer collisions are static, so an earlier test's settings go before the project's are
        // loaded.
        engine::Physics::resetLayerCollisions();
        engine::Layers::loadProjectLayers();
        LayersNew::Init();
        CharacterNeighboursNew::Reset();
        CharacterNew::ResetInstance();
        BossNew::ResetInstance();
        auto& w = CharacterNeighboursNew::Current();
        // These lambdas hold this, so they must not outlive the fixture; the destructor's Reset
        // drops them.
        w.isInGame = [this] { return inGame; };
        w.currentSpeed = [this] { return speed; };
        w.isInFlypackMode = [this] { return flypack; };
        w.isRunningOnTutorialTrack = [] { return false; };

        auto& ground = engine.createObject("ground");
        ground.setTag("Ground");
        ground.transform().setPosition({0, -1, 0});
        ground.addComponent<engine::BoxCollider>().setSize({200, 2, 4000});

        auto& guardObject = engine.createObject("Guard");
        engine.createObject("guardFigure", &guardObject);
        guard = &guardObject.addComponent<BossNew>();

        auto& go = engine.createObject("Player");
        go.setTag("Player");
        controller = &go.addComponent<engine::CharacterController>();
        controller->setRadius(2);
        controller->setHeight(10);
        controller->setCenter({0, 5, 0});
        auto& trigger = engine.createObject("CharacterCollider", &go);
        capsule = &trigger.addComponent<engine::CapsuleCollider>();
        capsule->isTrigger = true;
        // Radius 3 and height 12 against the controller's 2 and 10: the trigger reaches past the
        // solid body, with both standing at y = 0.
        capsule->setRadius(3);
        capsule->setHeight(12);
        capsule->setCenter({0, 6, 0});
        auto& model = engine.createObject("characterModel", &go);
        character = &go.addComponent<CharacterNew>();
        // The references are set before the first step and before Initialize, which may need them.
        character->characterModel = &model;
        character->characterCollider = capsule;
        character->boss = guard;

        engine.step(dt);
        character->Initialize();
        guard->Initialize();
        // The run controller enables the guard when a run's intro ends.
        guard->setEnabled(false);
        // Turning the guard off first makes this a real change to enabled.
        guard->setEnabled(true);
        character->Restart();
        character->StopStumble();
        engine.step(dt);
    }
    ~RunnerFixture() override {
        CharacterNeighboursNew::Reset();
        CharacterNew::ResetInstance();
        BossNew::ResetInstance();
        engine::Physics::resetLayerCollisions();
    }

    void stepFor(float seconds) {
        // Adding a half rounds to the nearest frame, so 0.5 s gives 30 even if the division lands
        // just below it. Under half a frame gives none.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        engine.stepFrames(frames, dt);
    }
    // Each call adds a stepper, so call it once per test.
    void startStepping() { character->gameObject().addComponent<RunnerStepper>(); }

    // A box whose world bounds are [min, max], on the named layer.
    engine::BoxCollider& obstacle(const std::string& name, glm::vec3 min, glm::vec3 max,
                                  const std::string& tag, const std::string& layer = "Obstacle",
                                  bool trigger = false) {
        auto& go = engine.createObject(name);
        go.setTag(tag);
        go.setLayer(engine::Layers::nameToLayer(layer));
        // Bounds from (-5, 0, 20) to (5, 10, 30) give a centre of (0, 5, 25) and a size of 10 each
        // way. Each min must lie below its max.
        go.transform().setPosition((min + max) * 0.5f);
        auto& box = go.addComponent<engine::BoxCollider>();
        box.setSize(max - min);
        box.isTrigger = trigger;
        return box;
    }

    float dt = 1.0f / 60;
    float speed = 0;
    bool inGame = true;
    bool flypack = false;
    // Declared after the flags, so it is destroyed before them.
    engine::Engine engine;
    engine::CharacterController* controller = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    CharacterNew* character = nullptr;
    BossNew* guard = nullptr;
};
