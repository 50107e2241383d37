/*
 * Checks the geometry of colliders and the broad phase that finds them by their z range. The first
 * tests place boxes, capsules and a runner built from a template, then compare bounds and ray
 * distances with values worked out by hand. The later ones move, resize, disable and re-enable
 * colliders between queries, since an index that misses such a change would return stale results.
 * The last test compares the index with a plain scan of all its colliders over many pseudo-random
 * rounds.
 */
#include "PhysicsFixture.h"

#include <algorithm>

TEST_F(PhysicsFixture, ShapesFollowRotationAndLossyScale) {
    auto& parent = engine.createObject("parent");
    parent.transform().setLocalScale({1, 2, 1});
    parent.transform().setPosition({0, 0, 20});

    // A unit box stretched 4 along its x, turned to lie along z: it spans z 18..22.
    auto& boxObject = engine.createObject("box", &parent);
    boxObject.transform().setLocalScale({4, 1, 1});
    boxObject.transform().setEulerAngles({0, 90, 0});
    auto& b = boxObject.addComponent<engine::BoxCollider>();

    // A capsule along x under a parent scaled 2 in y: its radius doubles to 1.
    auto& pillObject = engine.createObject("pill", &parent);
    pillObject.transform().setLocalPosition({10, 0, 0});
    auto& pill = pillObject.addComponent<engine::CapsuleCollider>();
    // Direction 0 lays the capsule along x, where the parent's scale is 1, so its height of 4
    // stays and the extent is 2. The radius takes the scale from y.
    pill.setDirection(0);
    pill.setHeight(4);

    engine::ColliderBounds bb = b.bounds();
    EXPECT_NEAR(bb.min.z, 18.0f, 1e-4f);
    EXPECT_NEAR(bb.max.z, 22.0f, 1e-4f);
    EXPECT_NEAR(bb.extents().y, 1.0f, 1e-4f); // scaled by the parent's 2
    // After the quarter turn the box's local z, one unit long, lies along world x, which leaves
    // half a unit on each side.
    EXPECT_NEAR(bb.extents().x, 0.5f, 1e-4f);

    engine::ColliderBounds pb = pill.bounds();
    EXPECT_NEAR(pb.extents().y, 1.0f, 1e-4f);
    EXPECT_NEAR(pb.extents().x, 2.0f, 1e-4f); // height 4 along x, caps included
    EXPECT_NEAR(pb.center().x, 10.0f, 1e-4f);

    auto hit = engine::Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &b);
    EXPECT_NEAR(hit->distance, 18.0f, 1e-4f);
    // Starts at y 5 and meets the top of the capsule at y 1, its doubled radius, after 4 units.
    hit = engine::Physics::raycast({10, 5, 20}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &pill);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);

    // Moving the parent moves both shapes.
    parent.transform().setPosition({0, 0, 30});
    // The bounds were already read before the move, so a cached value would show here: 18 + 10
    // gives 28.
    EXPECT_NEAR(b.bounds().min.z, 28.0f, 1e-4f);
    EXPECT_NEAR(pill.bounds().center().z, 30.0f, 1e-4f);
}

TEST_F(PhysicsFixture, AttachedObjectIsTheMovingBody) {
    auto& cc = runner({0, 0, 0}, true);
    auto* trigger = cc.gameObject().findChild("runnerTrigger")->getComponent<engine::CapsuleCollider>();
    auto& plain = box("plain", {0, 0, 50}, {1, 1, 1});
    // The trigger sits on a child object, yet it reports the object of the controller above it,
    // which is the one that moves.
    EXPECT_EQ(&trigger->attachedObject(), &cc.gameObject());
    EXPECT_TRUE(trigger->isDynamic());
    EXPECT_EQ(&plain.attachedObject(), &plain.gameObject());
    EXPECT_FALSE(plain.isDynamic());
    // A box without a controller counts as static until it is told otherwise.
    plain.setDynamic(true);
    EXPECT_TRUE(plain.isDynamic());
}

TEST_F(PhysicsFixture, RunnerBuiltFromATemplate) {
    // The trigger capsule may come to life before or after the controller above it.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(R"({
      "name": "Runner", "tag": "Player",
      "children": [{"name": "Collider", "components": [
                      {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 0.6,
                       "height": 2.2}]}],
      "components": [{"type": "CharacterController", "center": [0, 1, 0], "height": 2, "radius": 0.5,
                      "stepOffset": 0.4, "slopeLimit": 50}]
    })");
    engine::Template source("Prefabs/Runner", doc);
    engine::GameObject* runnerObject = engine.instantiate(source);
    ASSERT_NE(runnerObject, nullptr);
    auto* cc = runnerObject->getComponent<engine::CharacterController>();
    auto* trigger = runnerObject->findChild("Collider")->getComponent<engine::CapsuleCollider>();
    ASSERT_NE(cc, nullptr);
    ASSERT_NE(trigger, nullptr);
    EXPECT_FLOAT_EQ(cc->stepOffset, 0.4f);
    EXPECT_FLOAT_EQ(cc->slopeLimit, 50.0f);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_FLOAT_EQ(trigger->radius(), 0.6f);
    EXPECT_TRUE(trigger->isDynamic());
    EXPECT_EQ(&trigger->attachedObject(), runnerObject);

    ground();
    // With centre 1 and height 2 the capsule's bottom is level with the object's position, so on
    // ground at 0 the object stays at y 0 however far it is pushed down.
    cc->Move({0, -5, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(runnerObject->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsFixture, BroadPhaseFollowsMovesAndResizes) {
    std::vector<engine::BoxCollider*> row;
    for (int i = 0; i < 50; ++i) {
        row.push_back(&box("b" + std::to_string(i), {0, 0, 10.0f * static_cast<float>(i)}, {1, 1, 1}));
    }
    auto down = [](float z) { return engine::Physics::raycast({0, 10, z}, {0, -1, 0}); };
    // The boxes stand 10 apart and reach half a unit to each side, so z 250 meets number 25 while
    // 255 falls into a gap.
    ASSERT_TRUE(down(250));
    EXPECT_FALSE(down(255));

    // Box 3 goes from z 30 into the gap between boxes 25 and 26, so an order sorted by z has to
    // change.
    row[3]->transform().setPosition({0, 0, 255}); // moved past its neighbours
    ASSERT_TRUE(down(255));
    EXPECT_EQ(down(255)->collider.get(), row[3]);
    EXPECT_FALSE(down(30));

    // Centred on z 40, a length of 600 covers -260 to 340, far beyond the space between
    // neighbours.
    row[4]->setSize({1, 1, 600}); // now a long strip around z 40
    ASSERT_TRUE(down(-200));
    EXPECT_EQ(down(-200)->collider.get(), row[4]);
    row[4]->setSize({1, 1, 1});
    EXPECT_FALSE(down(-200));

    row[5]->setEnabled(false);
    // The strip is short again by now; otherwise it would answer this ray in place of box 5.
    EXPECT_FALSE(down(50));
    row[5]->setEnabled(true);
    EXPECT_TRUE(down(50));
}

// Colliders joining, leaving, coming back and moving between queries, many of them side
// by side at one z: every query still meets exactly the colliders whose z range it meets,
// short ones by near z with the older first, then the long ones in the world's list order.
TEST_F(PhysicsFixture, BroadPhaseKeepsItsOrderThroughJoinsAndLeaves) {
    std::vector<engine::BoxCollider*> all;
    for (int i = 0; i < 90; ++i) {
        // Twelve places for 90 boxes put seven or eight at the same z. As 12 is a multiple of 3,
        // those at one place begin with the same x and length; the moves mix them later.
        const float z = 40.0f * static_cast<float>(i % 12);
        const bool strip = i % 3 == 2;
        all.push_back(
            &box("c" + std::to_string(i), {static_cast<float>(i % 3), 0, z}, {1, 1, strip ? 100.0f : 2.0f}));
    }
    engine::PhysicsWorld& world = engine::PhysicsWorld::instance();
    // The reference answer: a scan of all boxes with no index. A box that just touches an end of
    // the range counts as met.
    auto expected = [&](float z0, float z1) {
        std::vector<engine::Collider*> shortOnes;
        for (engine::BoxCollider* c : all) {
            engine::ColliderBounds b = c->bounds();
            if (c->enabled() && b.max.z - b.min.z <= engine::BroadPhase::kLong && b.max.z >= z0 &&
                b.min.z <= z1) {
                shortOnes.push_back(c);
            }
        }
        std::sort(shortOnes.begin(), shortOnes.end(), [](engine::Collider* a, engine::Collider* b) {
            float za = a->bounds().min.z;
            float zb = b->bounds().min.z;
            // Many boxes share a near z, so the id decides, and the lower id is the older
            // collider.
            return za != zb ? za < zb : a->id() < b->id();
        });
        return shortOnes;
    };
    auto visited = [&](float z0, float z1) {
        std::vector<engine::Collider*> shortOnes;
        std::vector<engine::Collider*> longOnes;
        // The refresh must come before the query, so that moves and changes since the last round
        // are taken in.
        world.refresh();
        world.query(z0, z1, [&](engine::Collider& c) {
            engine::ColliderBounds b = c.bounds();
            (b.max.z - b.min.z <= engine::BroadPhase::kLong ? shortOnes : longOnes).push_back(&c);
        });
        return std::make_pair(shortOnes, longOnes);
    };
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        // A small generator with a fixed start, so a failing round can be repeated. Unsigned
        // overflow wraps by definition, and the upper bits are used because the low ones repeat
        // quickly.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 200; ++round) {
        for (int k = 0; k < 4; ++k) {
            engine::BoxCollider* c = all[next(static_cast<unsigned>(all.size()))];
            // Every other round only moves, so the lists are not remade in between.
            switch (round % 2 == 0 ? next(3) : 1) {
            case 0:
                c->setEnabled(!c->enabled());
                break;
            case 1:
                // All moved boxes get x and y 0, so they pile up at twelve spots and ties in z
                // stay common.
                c->transform().setPosition({0, 0, 40.0f * static_cast<float>(next(12))});
                break;
            default:
                // Leaves and rejoins with no query in between. The expected order still goes by
                // id, so joining late must not put the box behind younger ones.
                c->setEnabled(false);
                c->setEnabled(true);
                break;
            }
        }
        // The start runs from -20 to 459 and the window is 60 wide, so it reaches past both ends
        // of the row.
        const float z0 = static_cast<float>(next(480)) - 20;
        auto [shortOnes, longOnes] = visited(z0, z0 + 60);
        ASSERT_EQ(shortOnes, expected(z0, z0 + 60)) << "round " << round;
        std::vector<engine::Collider*> wantLong;
        for (engine::BoxCollider* c : all) {
            engine::ColliderBounds b = c->bounds();
            if (c->enabled() && b.max.z - b.min.z > engine::BroadPhase::kLong && b.max.z >= z0 &&
                b.min.z <= z0 + 60) {
                wantLong.push_back(c);
            }
        }
        // The long ones are compared without regard to order: equal counts, and each visited one
        // found in the scan.
        ASSERT_EQ(longOnes.size(), wantLong.size()) << "round " << round;
        for (engine::Collider* c : longOnes) {
            EXPECT_NE(std::find(wantLong.begin(), wantLong.end(), c), wantLong.end());
        }
    }
}
