#include "PhysicsFixture.h"

using engine::Physics;

TEST_F(PhysicsFixture, RaysChooseByMaskTriggersAndStart) {
    // Along +z from the origin: a trigger at 5, a box on layer 8 at 10, a plain box at 20
    // and one on "Ignore Raycast" at 30.
    box("trigger", {0, 0, 5}, {2, 2, 1}, true);
    box("layered", {0, 0, 10}, {2, 2, 1}).gameObject().setLayer(8);
    box("plain", {0, 0, 20}, {2, 2, 1});
    box("ignored", {0, 0, 30}, {2, 2, 1}).gameObject().setLayer(2);
    struct Case {
        const char* name;
        glm::vec3 origin;
        float maxDistance;
        std::uint32_t mask;
        bool triggers;
        const char* first; // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"nearest, triggers included",
         {0, 0, 0},
         Physics::kInfinity,
         Physics::kDefaultRaycastLayers,
         true,
         "trigger",
         4.5f},
        {"triggers left out",
         {0, 0, 0},
         Physics::kInfinity,
         Physics::kDefaultRaycastLayers,
         false,
         "layered",
         9.5f},
        {"layer masked out", {0, 0, 0}, Physics::kInfinity, ~(1u << 8), false, "plain", 19.5f},
        {"out of reach", {0, 0, 0}, 9, Physics::kDefaultRaycastLayers, false, nullptr, 0},
        {"starting inside",
         {0, 0, 10},
         Physics::kInfinity,
         Physics::kDefaultRaycastLayers,
         false,
         "plain",
         9.5f},
        {"ignore-raycast only with every layer",
         {0, 0, 25},
         Physics::kInfinity,
         Physics::kAllLayers,
         true,
         "ignored",
         4.5f},
        {"default mask skips ignore-raycast",
         {0, 0, 25},
         Physics::kInfinity,
         Physics::kDefaultRaycastLayers,
         true,
         nullptr,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = Physics::raycast(c.origin, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
        if (!c.first) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), c.first);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
    }
}

TEST_F(PhysicsFixture, RaycastAllIsSortedAndSeesCapsules) {
    box("far", {0, 0, 20}, {2, 2, 1});
    box("near", {0, 0, 5}, {2, 2, 1});
    auto& pill = engine.createObject("pill");
    pill.transform().setPosition({0, 0, 12});
    pill.addComponent<engine::CapsuleCollider>();
    auto hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "near");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "pill");
    EXPECT_NEAR(hits[1].distance, 11.5f, 1e-4f);
    EXPECT_EQ(hits[2].collider->gameObject().name(), "far");
    EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {0, 0, -1}).empty());
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0})); // no direction, no hit
}

TEST_F(PhysicsFixture, DownwardRayFindsWhatIsBelowTheRunner) {
    auto& train = box("train", {0, 5, 40}, {6, 10, 60});
    train.gameObject().setTag("HitTrain");
    ground();
    auto& cc = runner({0, 20, 40}, true);
    auto hit = Physics::raycast(cc.transform().position(), {0, -1, 0});
    ASSERT_TRUE(hit); // the runner's own shapes contain the origin and are skipped
    EXPECT_EQ(hit->collider->tag(), "HitTrain");
    EXPECT_NEAR(hit->distance, 10.0f, 1e-4f);
}

// Collider shapes are rebuilt when their transform tells of a move or a setter of a resize,
// not by reading every collider before each cast, inside a burst of casts or not.
TEST_F(PhysicsFixture, CastsFollowMovesOfParentsAndResizesInsideBursts) {
    auto& piece = engine.createObject("piece");
    auto& wall = engine.createObject("wall", &piece);
    wall.transform().setLocalPosition({0, 0, 5});
    auto& wallBox = wall.addComponent<engine::BoxCollider>();
    auto down = [](float z) { return engine::Physics::raycast({0, 10, z}, {0, -1, 0}); };
    ASSERT_TRUE(down(5));
    piece.transform().setPosition({0, 0, 500}); // only the parent moves
    EXPECT_FALSE(down(5));
    ASSERT_TRUE(down(505));
    EXPECT_EQ(down(505)->collider.get(), &wallBox);

    auto& world = engine::PhysicsWorld::instance();
    world.castBurst([&] {
        piece.transform().setPosition({0, 0, 1000});
        EXPECT_TRUE(down(1005)) << "moves are followed inside a burst";
        EXPECT_FALSE(down(505));
        wallBox.setSize({1, 1, 40});
        EXPECT_TRUE(down(1015)) << "a resize is followed at the next cast";
    });
    EXPECT_TRUE(down(1015));
    wallBox.setEnabled(false);
    piece.transform().setPosition({0, 0, 0});
    wallBox.setEnabled(true);
    EXPECT_TRUE(down(5)) << "a collider moved while switched off is placed anew";
}

// A copy takes its shape fields through the same writes as code does, and the world
// follows a resize of a copy that is already switched on.
TEST_F(PhysicsFixture, CopiesKeepTheirSizesAndFollowResizes) {
    auto& original = box("slab", {0, 0, 0}, {4, 1, 30});
    auto& copyObject = engine.instantiate(original.gameObject());
    copyObject.transform().setPosition({100, 0, 0});
    auto* copy = copyObject.getComponent<engine::BoxCollider>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->size(), glm::vec3(4, 1, 30));
    auto down = [](float x, float z) { return engine::Physics::raycast({x, 10, z}, {0, -1, 0}); };
    ASSERT_TRUE(down(100, 14));
    EXPECT_EQ(down(100, 14)->collider.get(), copy);
    copy->setCenter({0, 0, 40});
    EXPECT_FALSE(down(100, 14));
    EXPECT_TRUE(down(100, 50));
    EXPECT_TRUE(down(0, 14)) << "the original keeps its own fields";
}
