// One frame of the runner's physics: the controller's Move and the trigger pass, on a
// stretch of track with 300 colliders laid along z.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

namespace {

// Total number of track colliders, ground strips included. At a spacing of 10 it gives a track
// length of 3000.
constexpr int kColliders = 300;
constexpr float kSpacing = 10;
constexpr float kTrackLength = kColliders * kSpacing;

// Creates an object with one box on it. The transform carries position and yaw while the size goes
// on the collider. The returned reference is to a component held by its object in the engine, so
// it must not outlive e.
engine::BoxCollider& addBox(engine::Engine& e, glm::vec3 at, glm::vec3 size, bool trigger, float yaw = 0) {
    auto& go = e.createObject("box");
    go.transform().setPosition(at);
    go.transform().setEulerAngles({0, yaw, 0});
    auto& c = go.addComponent<engine::BoxCollider>();
    c.setSize(size);
    c.isTrigger = trigger;
    return c;
}

// Ground strips, obstacles in the side lanes, coins and barrier triggers in the middle
// lane, zones and the odd rotated box: roughly what a few track pieces carry.
void layTrack(engine::Engine& e) {
    // Shared by both loops, so the strips use up part of the 300: z from 0 to 2800 in steps of 200
    // gives 15 strips, leaving 285 for the obstacle loop.
    int count = 0;
    for (float z = 0; z < kTrackLength; z += 200, ++count) {
        // Centred at y -1 and 2 high, so the top of the ground is at y 0, where the runner's
        // capsule has its foot.
        addBox(e, {0, -1, z + 100}, {60, 2, 200}, false);
    }
    // Runs on count, not on z: i goes from 0 to 284, so the last piece stands at z 2840 and the
    // rest of the track is bare ground. The five cases come up 57 times each.
    for (int i = 0; count < kColliders; ++i) {
        float z = static_cast<float>(i) * kSpacing;
        switch (i % 5) {
        case 0:
            addBox(e, {20, 5, z}, {10, 10, 8}, false);
            break;
        case 1:
            addBox(e, {0, 1, z}, {1, 1, 1}, true);
            break;
        case 2:
            addBox(e, {-20, 5, z}, {10, 10, 30}, false, 10);
            break;
        case 3:
            addBox(e, {0, 2, z}, {18, 4, 0.5f}, true);
            break;
        default: {
            auto& go = e.createObject("pickup");
            go.transform().setPosition({0, 2, z});
            auto& c = go.addComponent<engine::CapsuleCollider>();
            c.isTrigger = true;
            break;
        }
        }
        ++count;
    }
}

struct Runner {
    engine::CharacterController* controller;
};

// The trigger capsule sits on a child object, so it follows the controller as that moves. It has
// the same centre and height but radius 3 against 2, so it reaches past the controller's sides.
Runner addRunner(engine::Engine& e) {
    auto& go = e.createObject("runner");
    auto& cc = go.addComponent<engine::CharacterController>();
    cc.setCenter({0, 5, 0});
    cc.setHeight(10);
    cc.setRadius(2);
    auto& child = e.createObject("trigger", &go);
    auto& t = child.addComponent<engine::CapsuleCollider>();
    t.isTrigger = true;
    t.setCenter({0, 5, 0});
    t.setHeight(10);
    t.setRadius(3);
    return {&cc};
}

void RunnerPhysicsFrame(benchmark::State& state) {
    engine::Engine e;
    layTrack(e);
    Runner runner = addRunner(e);
    engine::PhysicsWorld& world = engine::PhysicsWorld::instance();
    float speed = static_cast<float>(state.range(0));
    // One step before timing, so the first pass over the newly laid colliders is not measured.
    world.step();
    for (auto _ : state) {
        // Goes back to the start 50 units before the ground ends. At speed 4 an unhindered runner
        // passes 2950 after 738 moves (2952).
        if (runner.controller->transform().position().z > kTrackLength - 50) {
            runner.controller->transform().setPosition({0, 0, 0});
        }
        // The argument is a distance per frame, not per second; the -1 in y presses the runner
        // onto the ground.
        runner.controller->Move({0, -1.0f, speed});
        world.step();
    }
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(RunnerPhysicsFrame)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same through the whole engine frame, with its other stages empty.
void RunnerEngineFrame(benchmark::State& state) {
    engine::Engine e;
    e.addSystem<engine::PhysicsSystem>();
    layTrack(e);
    Runner runner = addRunner(e);
    for (auto _ : state) {
        if (runner.controller->transform().position().z > kTrackLength - 50) {
            runner.controller->transform().setPosition({0, 0, 0});
        }
        // Same move as the Arg(4) case of RunnerPhysicsFrame, so the two times can be compared.
        // The world is not stepped directly here; physics runs as a system within e.step().
        runner.controller->Move({0, -1.0f, 4});
        e.step(1 / 60.0f);
    }
}
BENCHMARK(RunnerEngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
