/*
 * Gives physics tests a fresh engine with the physics system added, plus builders for boxes,
 * ground and a runner. Trigger callbacks from all logging components go into one static list, so a
 * test can compare the order of events across objects. That list and the layer collision rules are
 * reached through static calls, so the fixture resets them around tests.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Records trigger callbacks as "object:enter:other" lines.
class TriggerLog : public engine::Component {
    ENGINE_COMPONENT(TriggerLog)
    static std::vector<std::string>& lines() {
        // One list serves all instances and every source file that includes this header.
        static std::vector<std::string> all;
        return all;
    }
    void onTriggerEnter(engine::Collider& other) override {
        lines().push_back(name() + ":enter:" + other.gameObject().name());
    }
    void onTriggerExit(engine::Collider& other) override {
        lines().push_back(name() + ":exit:" + other.gameObject().name());
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        engine.addSystem<engine::PhysicsSystem>();
        engine::Physics::resetLayerCollisions();
        // Lines left by an earlier test in the same process would otherwise show up in this one.
        TriggerLog::lines().clear();
    }
    ~PhysicsFixture() override { engine::Physics::resetLayerCollisions(); }

    engine::BoxCollider& box(const std::string& name, glm::vec3 centre, glm::vec3 size, bool trigger = false,
                             glm::vec3 euler = glm::vec3(0)) {
        auto& go = engine.createObject(name);
        go.transform().setPosition(centre);
        go.transform().setEulerAngles(euler);
        auto& c = go.addComponent<engine::BoxCollider>();
        c.setSize(size);
        c.isTrigger = trigger;
        return c;
    }
    // Ground whose top is at y = 0.
    engine::BoxCollider& ground() { return box("ground", {0, -1, 0}, {200, 2, 400}); }

    // A runner: controller with its feet at `feet`, 2 high, radius 0.5, and a larger
    // trigger capsule on a child.
    engine::CharacterController& runner(glm::vec3 feet, bool withTrigger = false) {
        auto& go = engine.createObject("runner");
        go.transform().setPosition(feet);
        auto& cc = go.addComponent<engine::CharacterController>();
        // The object's position marks the feet, so the centre goes up by half the height of 2.
        // Height and radius aren't set here and come from the controller's defaults.
        cc.setCenter({0, 1, 0});
        if (withTrigger) {
            // As a child it moves with the runner, and its own name keeps its log lines apart from
            // the controller's.
            auto& child = engine.createObject("runnerTrigger", &go);
            auto& t = child.addComponent<engine::CapsuleCollider>();
            t.isTrigger = true;
            t.setCenter({0, 1, 0});
            t.setRadius(0.6f);
            t.setHeight(2.2f);
            child.addComponent<TriggerLog>();
        }
        return cc;
    }

    engine::Engine engine;
};
