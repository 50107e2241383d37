/*
 * Moves a character controller through small scenes of boxes and checks where it stops, which
 * sides it reports and whether it is grounded. Each scene is built from the fixture's helpers and
 * driven by Move() calls, so the expected places follow from box faces, the runner's radius of 0.5
 * and the summed steps. Grounded state comes from the latest move, which is why many tests first
 * press the runner down. Tests that loop over cases destroy their objects at the end of each one,
 * so that no scene meets the leftovers of the last.
 */
#include "PhysicsFixture.h"

using engine::CollisionFlags;
using engine::hasFlag;

namespace {

// The transform stands for the feet because the capsule's bottom is level with it: a runner that
// has landed has the y of the ground's top.
glm::vec3 feetOf(engine::CharacterController& cc) {
    return cc.transform().position();
}

} // namespace

TEST_F(PhysicsFixture, ControllerLandsExactlyAfterALongFall) {
    struct Case {
        const char* name;
        float startY;
        float drop;
        float groundTop;
    };
    const Case cases[] = {{"hundred units in one frame", 100, 200, 0},
                          {"onto a raised box", 50, 100, 3.5f},
                          {"settling from just above", 0.01f, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is 2 high and centred 1 below groundTop, so its upper face is exactly there; for
        // 3.5 the centre is at 2.5.
        auto& floor = box("floor", {0, c.groundTop - 1, 0}, {20, 2, 20});
        auto& cc = runner({0, c.startY, 0});
        // The whole drop is one move. From 100 down by 200 the end point is -100, far below the
        // floor, so testing the end point alone would miss it.
        CollisionFlags flags = cc.Move({0, -c.drop, 0});
        EXPECT_TRUE(hasFlag(flags, CollisionFlags::Below));
        EXPECT_TRUE(cc.isGrounded());
        EXPECT_NEAR(feetOf(cc).y, c.groundTop, 1e-4f);
        engine.destroyImmediate(floor.gameObject());
        engine.destroyImmediate(cc.gameObject());
    }
}

TEST_F(PhysicsFixture, ControllerSlidesAlongAWall) {
    ground();
    box("wall", {2.5f, 2, 0}, {1, 4, 40});
    auto& cc = runner({0, 0, 0});
    std::vector<engine::ControllerColliderHit> hits;
    cc.onControllerColliderHit.subscribe([&](const engine::ControllerColliderHit& h) { hits.push_back(h); });
    CollisionFlags flags = cc.Move({5, -0.1f, 5});
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
    // The wall's face is at x 2, and the radius of 0.5 keeps the centre at 1.5. The z part of the
    // move is not shortened.
    EXPECT_NEAR(feetOf(cc).x, 1.5f, 1e-4f);
    EXPECT_NEAR(feetOf(cc).z, 5.0f, 1e-4f);
    EXPECT_NEAR(feetOf(cc).y, 0.0f, 1e-4f);
    ASSERT_TRUE(cc.lastHit());
    bool sawWall = false;
    for (auto& h : hits) {
        // The downward part of the move can report the ground too, so the wall's hit is picked out
        // by name.
        if (h.collider && h.collider->gameObject().name() == "wall") {
            sawWall = true;
            EXPECT_NEAR(h.normal.x, -1.0f, 1e-4f);
            EXPECT_NEAR(h.point.x, 2.0f, 1e-4f);
        }
    }
    EXPECT_TRUE(sawWall);
}

TEST_F(PhysicsFixture, ControllerStepsOnlyOntoLowBoxes) {
    struct Case {
        const char* name;
        float boxHeight;
        bool climbs;
    };
    const Case cases[] = {{"kerb below the step offset", 0.25f, true},
                          {"exactly the step offset", 0.3f, true},
                          {"above the step offset", 0.35f, false},
                          {"a wall", 1.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& floor = ground();
        // Centred on z 5 and 6 deep, the box has its front at z 2, so the runner meets it around z
        // 1.5.
        auto& step = box("step", {0, c.boxHeight / 2, 5}, {4, c.boxHeight, 6});
        auto& cc = runner({0, 0, 0});
        cc.stepOffset = 0.3f;
        cc.Move({0, -1, 0});
        for (int i = 0; i < 10; ++i) {
            // Ten steps of 0.5 add up to z 5 if nothing holds the runner. The small downward part
            // keeps it on the surface.
            cc.Move({0, -0.05f, 0.5f});
        }
        if (c.climbs) {
            EXPECT_NEAR(feetOf(cc).y, c.boxHeight, 1e-4f);
            EXPECT_NEAR(feetOf(cc).z, 5.0f, 1e-2f);
            EXPECT_TRUE(cc.isGrounded());
        } else {
            EXPECT_NEAR(feetOf(cc).y, 0.0f, 1e-4f);
            // A wall stops it at 1.5. The edge of the 0.35 box meets the round bottom 0.15 below
            // the cap's centre, where the cap is narrower, so the runner gets to about 1.523.
            EXPECT_LT(feetOf(cc).z, 1.6f); // held at the box's edge or face
            EXPECT_GT(feetOf(cc).z, 1.49f);
        }
        engine.destroyImmediate(floor.gameObject());
        engine.destroyImmediate(step.gameObject());
        engine.destroyImmediate(cc.gameObject());
    }
}

TEST_F(PhysicsFixture, ControllerStopsAtTheCeilingAndLeavesTheGround) {
    ground();
    box("ceiling", {0, 4, 0}, {10, 1, 10});
    auto& cc = runner({0, 0, 0});
    cc.Move({0, -1, 0});
    ASSERT_TRUE(cc.isGrounded());
    CollisionFlags flags = cc.Move({0, 10, 0});
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Above));
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_NEAR(feetOf(cc).y, 1.5f, 1e-4f); // head at the ceiling's underside, 3.5
    // Half a unit down from 1.5 ends at 1.0, still in the air, so nothing is touched and the flags
    // are empty.
    flags = cc.Move({0, -0.5f, 0});
    EXPECT_EQ(flags, CollisionFlags::None);
    EXPECT_FALSE(cc.isGrounded());
}

TEST_F(PhysicsFixture, ControllerOnRotatedBoxesRespectsTheSlopeLimit) {
    struct Case {
        const char* name;
        float angle;
        float fall; // downward part of every step: stairs press the runner down hard
        bool climbs;
    };
    // The runner's slope limit must lie between 30 and 60 degrees for the first two cases to
    // differ.
    const Case cases[] = {{"gentle ramp", 30, 0.1f, true},
                          {"steep ramp", 60, 0.1f, false},
                          {"gentle ramp pressed down", 22, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& floor = ground();
        // A ramp rising along +z, its foot at about z = 2.
        float rad = glm::radians(c.angle);
        // Puts the lower edge of the top face at y 0: half the length lifts the centre by 5 sin,
        // half the thickness lowers it by 0.5 cos. At 30 degrees that is 2.5 - 0.433, about 2.07.
        // The negative angle raises the far end.
        auto& ramp = box("ramp", {0, 5 * std::sin(rad) - 0.5f * std::cos(rad), 2 + 5 * std::cos(rad)},
                         {6, 1, 10}, false, {-c.angle, 0, 0});
        auto& cc = runner({0, 0, 0});
        cc.Move({0, -1, 0});
        for (int i = 0; i < 20; ++i) {
            cc.Move({0, -c.fall, 0.4f});
        }
        if (c.climbs) {
            EXPECT_GT(feetOf(cc).y, 2.0f);
            EXPECT_TRUE(cc.isGrounded());
        } else {
            EXPECT_LT(feetOf(cc).y, 0.3f);
            EXPECT_LT(feetOf(cc).z, 2.5f);
        }
        engine.destroyImmediate(floor.gameObject());
        engine.destroyImmediate(ramp.gameObject());
        engine.destroyImmediate(cc.gameObject());
    }
}

TEST_F(PhysicsFixture, ControllerPassesWhatItMayNotTouch) {
    ground();
    auto& wall = box("wall", {0, 2, 3}, {10, 4, 1});
    auto& cc = runner({0, 0, 0});
    box("zone", {0, 1, 6}, {10, 4, 1}, true);

    cc.detectCollisions = false;
    // The wall fills z 2.5 to 3.5, so ending at 4 means the runner went straight through it.
    cc.Move({0, 0, 4});
    EXPECT_NEAR(feetOf(cc).z, 4.0f, 1e-5f);

    cc.detectCollisions = true;
    cc.Move({0, -0.1f, 4}); // a trigger never blocks
    EXPECT_NEAR(feetOf(cc).z, 8.0f, 1e-4f);

    wall.gameObject().setLayer(8);
    // The pair has no order: set as 0 and 8, it reads back as 8 and 0. The runner is on layer 0.
    engine::Physics::ignoreLayerCollision(0, 8);
    EXPECT_TRUE(engine::Physics::getIgnoreLayerCollision(8, 0));
    cc.Move({0, -0.1f, -8});
    EXPECT_NEAR(feetOf(cc).z, 0.0f, 1e-4f);
    engine::Physics::ignoreLayerCollision(0, 8, false);
    // With the pair colliding again the near face at 2.5 stops the runner at 2, so the earlier
    // pass was due to the layers.
    cc.Move({0, -0.1f, 8});
    EXPECT_NEAR(feetOf(cc).z, 2.0f, 1e-4f);
}

TEST_F(PhysicsFixture, DisabledControllerFollowsItsTransform) {
    ground();
    box("wall", {0, 2, 3}, {10, 4, 1});
    auto& cc = runner({0, 0, 0});
    cc.setEnabled(false);
    EXPECT_EQ(cc.Move({0, 0, 1}), CollisionFlags::None);
    EXPECT_NEAR(feetOf(cc).z, 0.0f, 1e-6f);
    cc.transform().setPosition({0, 5, 10}); // beyond the wall
    cc.setEnabled(true);
    // From z 10 one step leads to 11. Had the controller kept its place from before it was
    // disabled, it would start at 0 and end at 1.
    cc.Move({0, -10, 1});
    EXPECT_NEAR(feetOf(cc).y, 0.0f, 1e-4f);
    EXPECT_NEAR(feetOf(cc).z, 11.0f, 1e-4f);
}

TEST_F(PhysicsFixture, ControllerShapeChangesAtRunTime) {
    ground();
    box("bar", {0, 2.5f, 3}, {10, 2, 1}); // underside at 1.5
    auto& cc = runner({0, 0, 0});
    cc.Move({0, -0.1f, 5});
    EXPECT_NEAR(feetOf(cc).z, 2.0f, 1e-4f);
    cc.setHeight(1);
    // The centre has to follow the height. Left at 1, a capsule of height 1 would have its bottom
    // at 0.5 instead of at the feet. Now its top is at 1, below the bar.
    cc.setCenter({0, 0.5f, 0});
    cc.Move({0, -0.1f, 5});
    EXPECT_NEAR(feetOf(cc).z, 7.0f, 1e-4f);
}

TEST_F(PhysicsFixture, ControllerRunsAcrossGroundSeams) {
    struct Case {
        const char* name;
        float secondTop;
    };
    const Case cases[] = {{"level seam", 0}, {"a hair higher", 1e-4f}, {"a hair lower", -1e-4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first box covers z 0 to 10 and the second 10 to 20, so they meet without a gap and
        // the top may differ by a hair.
        auto& a = box("a", {0, -1, 5}, {10, 2, 10});
        auto& b = box("b", {0, c.secondTop - 1, 15}, {10, 2, 10});
        auto& cc = runner({0, 0, 0});
        cc.Move({0, -1, 0});
        for (int i = 0; i < 40; ++i) {
            // Each step presses down while moving on, so the runner must neither catch on the
            // second box's face nor lose the ground at the seam. Forty steps of 0.5 end at z 20.
            cc.Move({0, -0.2f, 0.5f});
            ASSERT_TRUE(cc.isGrounded()) << "frame " << i;
        }
        EXPECT_NEAR(feetOf(cc).z, 20.0f, 1e-3f);
        EXPECT_NEAR(feetOf(cc).y, c.secondTop, 1e-4f);
        engine.destroyImmediate(a.gameObject());
        engine.destroyImmediate(b.gameObject());
        engine.destroyImmediate(cc.gameObject());
    }
}

TEST_F(PhysicsFixture, ControllerClimbsAWalkableSlopeWhilePressedDown) {
    // The run presses the runner down hard on stairs; resting on the slope must not stop
    // the move along it.
    ground();
    const float len = 40, rise = 16;
    // A rise of 16 over 40 is about 21.8 degrees; the minus sign lifts the end at larger z.
    const float angle = -std::atan2(rise, len) * 180.0f / 3.14159265f;
    box("steps", {0, rise / 2, 20 + len / 2}, {60, 1, std::sqrt(len * len + rise * rise)}, false,
        {angle, 0, 0});
    auto& cc = runner({0, 0, 0});
    // A wider and taller runner than the default. Centre 5 is half of height 10, which keeps the
    // bottom at the feet.
    cc.setRadius(2);
    cc.setHeight(10);
    cc.setCenter({0, 5, 0});
    for (int i = 0; i < 20; ++i) {
        // The downward part is 25 times the forward part. Twenty steps of 4 could reach z 80, so
        // passing 70 allows little loss on the slope.
        cc.Move({0, -100, 4});
    }
    EXPECT_GT(feetOf(cc).z, 70.0f);
}
