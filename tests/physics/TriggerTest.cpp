#include "PhysicsFixture.h"

using Lines = std::vector<std::string>;

namespace {

Lines& log() {
    return TriggerLog::lines();
}

// Switches the other collider off from inside its enter callback, as a wall does when
// it has been reached once.
class SwitchOffOnEnter : public engine::Component {
    ENGINE_COMPONENT(SwitchOffOnEnter)
    void onTriggerEnter(engine::Collider& other) override { other.setEnabled(false); }
};

// What a contact handler reads from the other collider.
class ContactReader : public engine::Component {
    ENGINE_COMPONENT(ContactReader)
    std::string seen;
    void onTriggerEnter(engine::Collider& other) override {
        engine::ColliderBounds b = other.bounds();
        seen = other.tag() + "/" + std::to_string(other.layer()) + "/" + other.gameObject().name() + "/" +
               std::to_string(b.min.z) + "/" + (other.getComponent<TriggerLog>() ? "log" : "none");
    }
};

} // namespace

TEST_F(PhysicsFixture, FastRunnerGetsEnterThenExitFromAThinTrigger) {
    struct Case {
        const char* name;
        bool solidRunnerOnly; // the controller itself, no trigger capsule; the gate is the trigger
        bool gateIsTrigger;
    };
    const Case cases[] = {{"trigger capsule through a trigger gate", false, true},
                          {"trigger capsule through a solid gate", false, false},
                          {"controller through a trigger gate", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        auto& gate = box("gate", {0, 1, 12}, {10, 4, 0.1f}, c.gateIsTrigger);
        gate.gameObject().addComponent<TriggerLog>();
        auto& cc = runner({0, 0, 0}, !c.solidRunnerOnly);
        cc.detectCollisions = false; // a solid gate must not stop the run in this test
        engine.step(1 / 30.0f);
        for (int i = 0; i < 3; ++i) {
            cc.Move({0, 0, 8});
            engine.step(1 / 30.0f);
        }
        // The controller is a solid capsule itself, so a trigger gate hears it as well.
        Lines expected = c.gateIsTrigger ? Lines{"gate:enter:runner", "gate:exit:runner"} : Lines{};
        if (!c.solidRunnerOnly) {
            Lines capsule = {"runnerTrigger:enter:gate", "gate:enter:runnerTrigger",
                             "runnerTrigger:exit:gate", "gate:exit:runnerTrigger"};
            expected.insert(expected.end(), capsule.begin(), capsule.end());
        }
        EXPECT_EQ(log(), expected);
        engine.destroyImmediate(gate.gameObject());
        engine.destroyImmediate(cc.gameObject());
    }
}

TEST_F(PhysicsFixture, StayingInsideEntersOnceAndLeavesOnce) {
    auto& zone = box("zone", {0, 1, 10}, {10, 4, 6}, true);
    auto& cc = runner({0, 0, 0}, true);
    cc.detectCollisions = false;
    for (int i = 0; i < 12; ++i) {
        engine.step(1 / 30.0f);
        cc.Move({0, 0, 2});
    }
    engine.step(1 / 30.0f);
    EXPECT_EQ(log(), (Lines{"runnerTrigger:enter:zone", "runnerTrigger:exit:zone"}));
    EXPECT_EQ(engine::PhysicsWorld::instance().contactCount(), 0u);
    (void)zone;
}

TEST_F(PhysicsFixture, SwitchingAColliderOffMidContactEndsTheContact) {
    enum class How { DisableZone, DeactivateZone, DestroyZone, DisableRunnerTrigger, DeactivateRunner };
    struct Case {
        const char* name;
        How how;
        Lines after;
    };
    const Case cases[] = {
        {"zone collider disabled", How::DisableZone, {"runnerTrigger:exit:zone", "zone:exit:runnerTrigger"}},
        {"zone object deactivated", How::DeactivateZone, {"runnerTrigger:exit:zone"}},
        {"zone object destroyed", How::DestroyZone, {"runnerTrigger:exit:zone"}},
        {"runner trigger disabled",
         How::DisableRunnerTrigger,
         {"zone:exit:runnerTrigger", "runnerTrigger:exit:zone"}},
        {"runner deactivated", How::DeactivateRunner, {"zone:exit:runnerTrigger"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& zone = box("zone", {0, 1, 0}, {10, 4, 10}, true);
        zone.gameObject().addComponent<TriggerLog>();
        auto& cc = runner({0, 0, 0}, true);
        // Only the trigger capsule matters here; keep the controller out of the zone's way.
        cc.gameObject().setLayer(10);
        engine::Physics::ignoreLayerCollision(10, 0);
        engine.step(1 / 30.0f);
        ASSERT_EQ(log(), (Lines{"runnerTrigger:enter:zone", "zone:enter:runnerTrigger"}));
        log().clear();
        engine::GameObject& runnerTrigger = *cc.gameObject().findChild("runnerTrigger");
        switch (c.how) {
        case How::DisableZone:
            zone.setEnabled(false);
            break;
        case How::DeactivateZone:
            zone.gameObject().setActive(false);
            break;
        case How::DestroyZone:
            engine.destroyImmediate(zone.gameObject());
            break;
        case How::DisableRunnerTrigger:
            runnerTrigger.getComponent<engine::CapsuleCollider>()->setEnabled(false);
            break;
        case How::DeactivateRunner:
            cc.gameObject().setActive(false);
            break;
        }
        EXPECT_EQ(log(), c.after);
        log().clear();
        engine.step(1 / 30.0f);
        EXPECT_EQ(log(), Lines{}); // nothing is repeated later
        EXPECT_EQ(engine::PhysicsWorld::instance().contactCount(), 0u);
        if (c.how != How::DestroyZone) {
            engine.destroyImmediate(zone.gameObject());
        }
        engine.destroyImmediate(cc.gameObject());
        log().clear();
    }
}

TEST_F(PhysicsFixture, ColliderSwitchedOffInsideTheEnterCallback) {
    auto& wall = box("wall", {0, 1, 0}, {10, 4, 10}, true);
    wall.gameObject().addComponent<TriggerLog>();
    auto& cc = runner({0, 0, 0}, true);
    cc.gameObject().findChild("runnerTrigger")->addComponent<SwitchOffOnEnter>();
    engine.step(1 / 30.0f);
    // The wall heard the controller's enter, so it hears that contact end; it never heard
    // the trigger capsule's enter, so it hears no exit for it either.
    Lines once = {"wall:enter:runner", "runnerTrigger:enter:wall", "wall:exit:runner",
                  "runnerTrigger:exit:wall"};
    EXPECT_EQ(log(), once);
    wall.setEnabled(true);
    log().clear();
    engine.step(1 / 30.0f);
    EXPECT_EQ(log(), once);
}

TEST_F(PhysicsFixture, WhoMeetsWhom) {
    struct Case {
        const char* name;
        bool moverIsTrigger;
        bool moverDynamic;
        bool otherIsTrigger;
        bool ignoreLayers;
        bool meets;
    };
    const Case cases[] = {
        {"dynamic solid box into a trigger", false, true, true, false, true},
        {"dynamic trigger box into a solid", true, true, false, false, true},
        {"two solids", false, true, false, false, false},
        {"static trigger on a static trigger", true, false, true, false, false},
        {"layers told to ignore each other", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        engine::Physics::resetLayerCollisions();
        auto& other = box("other", {0, 0, 5}, {2, 2, 0.2f}, c.otherIsTrigger);
        other.gameObject().setLayer(9);
        auto& mover = box("mover", {0, 0, 0}, {1, 1, 1}, c.moverIsTrigger);
        mover.setDynamic(c.moverDynamic);
        mover.gameObject().addComponent<TriggerLog>();
        if (c.ignoreLayers) {
            engine::Physics::ignoreLayerCollision(0, 9);
        }
        engine.step(1 / 30.0f);
        mover.transform().setPosition({0, 0, 10});
        engine.step(1 / 30.0f);
        EXPECT_EQ(log(), c.meets ? (Lines{"mover:enter:other", "mover:exit:other"}) : Lines{});
        engine.destroyImmediate(other.gameObject());
        engine.destroyImmediate(mover.gameObject());
    }
}

TEST_F(PhysicsFixture, LongMovesAreSweptButTeleportsAreNot) {
    box("coin", {0, 1, 100}, {1, 1, 1}, true);
    box("gem", {0, 1, 400}, {1, 1, 1}, true);
    auto& cc = runner({0, 0, 0}, true);
    cc.detectCollisions = false;
    engine.step(1 / 30.0f);
    cc.transform().setPosition({0, 0, 300}); // a jump to a check point passes the coin
    engine.step(1 / 30.0f);
    EXPECT_EQ(log(), Lines{});
    cc.Move({0, 0, 150}); // a hitch of a long frame still meets the gem
    engine.step(1 / 30.0f);
    EXPECT_EQ(log(), (Lines{"runnerTrigger:enter:gem", "runnerTrigger:exit:gem"}));
}

TEST_F(PhysicsFixture, HandlerReadsTheOtherCollider) {
    auto& obstacle = box("barrier", {0, 1, 0}, {4, 2, 2});
    obstacle.gameObject().setTag("JumpBarrier");
    obstacle.gameObject().setLayer(3);
    obstacle.gameObject().addComponent<TriggerLog>();
    auto& cc = runner({0, 10, 0}, true);
    auto& reader = cc.gameObject().findChild("runnerTrigger")->addComponent<ContactReader>();
    cc.transform().setPosition({0, 0, 0});
    engine.step(1 / 30.0f);
    EXPECT_EQ(reader.seen, "JumpBarrier/3/barrier/-1.000000/log");
}

TEST_F(PhysicsFixture, ScenerySweptIntoAStandingRunnerIsFelt) {
    // A train that is not a moving body itself, driven through the runner in one frame,
    // along the track, across it or down onto it.
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
    };
    const Case cases[] = {{{0, 2, 10}, {0, 2, -10}}, {{12, 2, 0}, {-12, 2, 0}}, {{0, 14, 0}, {0, -10, 0}}};
    auto& cc = runner({0, 0, 0}, true);
    cc.gameObject().setLayer(10);
    engine::Physics::ignoreLayerCollision(10, 0); // only the trigger capsule listens
    for (const Case& c : cases) {
        log().clear();
        auto& train = box("train", c.from, {4, 4, 2});
        engine.step(1 / 30.0f);
        train.transform().setPosition(c.to);
        engine.step(1 / 30.0f);
        EXPECT_EQ(log(), (Lines{"runnerTrigger:enter:train", "runnerTrigger:exit:train"}))
            << c.to.x << " " << c.to.y << " " << c.to.z;
        engine.destroy(train.gameObject());
        engine.step(1 / 30.0f);
    }
}

// The pass hears of resizes and of bodies starting or ceasing to move from the setters and
// the controller, not from polling every collider.
TEST_F(PhysicsFixture, PassFollowsResizesAndMovingBodies) {
    auto& zone = box("zone", {0, 0, 20}, {2, 2, 2}, true);
    auto& mover = box("mover", {0, 0, 0}, {1, 1, 1});
    mover.gameObject().addComponent<TriggerLog>();
    mover.setDynamic(true);
    engine.step(1 / 30.0f);
    EXPECT_EQ(log(), Lines{});
    zone.setSize({2, 2, 60}); // now reaches the mover
    engine.step(1 / 30.0f);
    EXPECT_EQ(log(), Lines{"mover:enter:zone"});
    mover.setDynamic(false); // static scenery never meets static scenery
    engine.step(1 / 30.0f);
    EXPECT_EQ(log(), (Lines{"mover:enter:zone", "mover:exit:zone"}));

    log().clear();
    auto& body = engine.createObject("body");
    auto& part = engine.createObject("part", &body);
    part.addComponent<engine::BoxCollider>();
    part.addComponent<TriggerLog>();
    engine.step(1 / 30.0f);
    EXPECT_EQ(log(), Lines{});
    body.addComponent<engine::CharacterController>().detectCollisions = false; // the part now moves with it
    engine.step(1 / 30.0f);
    EXPECT_EQ(log(), Lines{"part:enter:zone"});
}
