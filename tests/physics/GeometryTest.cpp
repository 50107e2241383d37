/*
 * Checks the sweep, overlap and raycast functions of Geometry against boxes and capsules whose
 * answers can be worked out by hand. Two helpers turn sizes and foot positions into the shapes the
 * library takes, and the tests feed these straight to static calls, so no engine or scene is
 * needed. The larger tests loop over tables of named cases, where the expected time, distance and
 * normal count only if a hit is expected. A sweep's time is a fraction of the motion, while a
 * ray's distance is a length.
 */
#include "engine/physics/Geometry.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <limits>

using engine::Geometry;

namespace {

Geometry::Box box(glm::vec3 centre, glm::vec3 size, glm::vec3 eulerDegrees = glm::vec3(0)) {
    Geometry::Box b;
    b.centre = centre;
    // The matrix columns are the box's own axes in world space; they come from a pure rotation, so
    // they stay unit length and perpendicular.
    b.axes = glm::mat3_cast(glm::quat(glm::radians(eulerDegrees)));
    b.half = size * 0.5f;
    return b;
}

// An upright capsule standing with its bottom at `feet`.
Geometry::Capsule upright(glm::vec3 feet, float height, float radius) {
    // The capsule is stored as a segment plus a radius, so each end moves in by the radius: feet
    // at 0, height 2 and radius 0.5 give a segment from 0.5 to 1.5. A height below twice the
    // radius would put the first end above the second.
    return {feet + glm::vec3(0, radius, 0), feet + glm::vec3(0, height - radius, 0), radius};
}

constexpr float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST(GeometrySweep, CapsuleAgainstBoxStopsOnTheSurface) {
    struct Case {
        const char* name;
        Geometry::Capsule capsule;
        glm::vec3 motion;
        Geometry::Box target;
        bool hits;
        // Fraction of the motion at contact: the wall's face is at x = 5 and the capsule's front
        // at 0.5, so 4.5 of 10 gives 0.45. A negative value means the time isn't compared, as for
        // the ramp.
        float time;
        glm::vec3 normal;
    };
    const Case cases[] = {
        {"long fall onto ground",
         upright({0, 100, 0}, 2, 0.5f),
         {0, -200, 0},
         box({0, -1, 0}, {40, 2, 40}),
         true,
         0.5f,
         {0, 1, 0}},
        {"walk into wall",
         upright({0, 0, 0}, 2, 0.5f),
         {10, 0, 0},
         box({5.5f, 1, 0}, {1, 4, 4}),
         true,
         0.45f,
         {-1, 0, 0}},
        {"head into ceiling",
         upright({0, 0, 0}, 2, 0.5f),
         {0, 10, 0},
         box({0, 4, 0}, {4, 2, 4}),
         true,
         0.1f,
         {0, -1, 0}},
        {"falls short",
         upright({0, 100, 0}, 2, 0.5f),
         {0, -50, 0},
         box({0, -1, 0}, {40, 2, 40}),
         false,
         0,
         {}},
        {"moves past", upright({0, 0, 0}, 2, 0.5f), {0, 0, 10}, box({5, 1, 5}, {1, 1, 1}), false, 0, {}},
        {"resting and sliding",
         upright({0, 0, 0}, 2, 0.5f),
         {3, 0, 3},
         box({0, -1, 0}, {40, 2, 40}),
         false,
         0,
         {}},
        {"resting and pushed down",
         upright({0, 0, 0}, 2, 0.5f),
         {0, -1, 0},
         box({0, -1, 0}, {40, 2, 40}),
         true,
         0,
         {0, 1, 0}},
        {"lifting off", upright({0, 0, 0}, 2, 0.5f), {0, 1, 0}, box({0, -1, 0}, {40, 2, 40}), false, 0, {}},
        {"rotated ramp face",
         upright({0, 10, 0}, 2, 0.5f),
         {0, -20, 0},
         box({0, 0, 0}, {10, 1, 10}, {45, 0, 0}),
         true,
         -1,
         glm::normalize(glm::vec3(0, 1, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = Geometry::sweep(c.capsule, c.motion, c.target);
        ASSERT_EQ(hit.has_value(), c.hits);
        // Both sides agree on a miss here, and reading the empty result below would be undefined.
        if (!hit) {
            continue;
        }
        if (c.time >= 0) {
            EXPECT_NEAR(hit->time, c.time, 1e-5f);
        }
        // For unit vectors a dot product of 1 means the same direction.
        EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-4f);
        // At the reported time the capsule just touches.
        Geometry::Capsule moved{c.capsule.a + c.motion * hit->time, c.capsule.b + c.motion * hit->time,
                                c.capsule.radius};
        // The distance is taken from the capsule's inner segment, so touching means it equals the
        // radius, not zero. This also checks the ramp, whose time is not listed.
        EXPECT_NEAR(Geometry::closest(moved.a, moved.b, c.target).distance, moved.radius, 1e-4f);
    }
}

TEST(GeometrySweep, CapsuleEdgeContactAndCapsules) {
    // Feet clipping the top edge of a low box while moving sideways.
    auto edge = Geometry::sweep(upright({0, 0.2f, 0}, 2, 0.5f), {10, 0, 0}, box({5, 0, 0}, {2, 0.6f, 4}));
    ASSERT_TRUE(edge);
    EXPECT_GT(edge->normal.y, 0.0f);
    EXPECT_LT(edge->normal.x, 0.0f);

    // The radii add up to 1.5, so the centres, 6 apart, meet after 4.5 of 10. The contact point
    // lies on the target's surface, at 6 - 1 = 5.
    auto capsules = Geometry::sweep(upright({0, 0, 0}, 2, 0.5f), {10, 0, 0}, upright({6, 0, 0}, 2, 1.0f));
    ASSERT_TRUE(capsules);
    EXPECT_NEAR(capsules->time, 0.45f, 1e-5f);
    EXPECT_NEAR(capsules->point.x, 5.0f, 1e-4f);
    // Set 3 aside in z, the target is further off than the summed radii.
    EXPECT_FALSE(Geometry::sweep(upright({0, 0, 0}, 2, 0.5f), {10, 0, 0}, upright({6, 0, 3}, 2, 1.0f)));
}

TEST(GeometrySweep, BoxesMeetWithinTheMotionOnly) {
    Geometry::Box thin = box({0, 0, 10}, {4, 4, 0.1f});
    // The moving box starts before the slab and ends beyond it, so testing only the two end
    // positions would miss the hit.
    EXPECT_TRUE(Geometry::sweepHits(box({0, 0, 6}, {1, 1, 1}), {0, 0, 8}, thin));
    // The front face gets from 0.5 to 8.5, short of the slab at 9.95.
    EXPECT_FALSE(Geometry::sweepHits(box({0, 0, 0}, {1, 1, 1}), {0, 0, 8}, thin));
    EXPECT_FALSE(Geometry::sweepHits(box({3, 0, 6}, {1, 1, 1}), {0, 0, 8}, thin));
    // Rotated 45 degrees the corner reaches further than the axis-aligned box would.
    EXPECT_TRUE(Geometry::overlaps(box({0, 0, 0}, {2, 2, 2}, {0, 45, 0}), box({1.8f, 0, 0}, {1, 1, 1})));
    // The second box begins at x = 1.3: past the unrotated face at 1, but within the rotated
    // corner's reach of about 1.41.
    EXPECT_FALSE(Geometry::overlaps(box({0, 0, 0}, {2, 2, 2}), box({1.8f, 0, 0}, {1, 1, 1})));
}

TEST(GeometryOverlap, CapsuleShapes) {
    Geometry::Capsule c = upright({0, 0, 0}, 2, 0.5f);
    EXPECT_TRUE(Geometry::overlaps(c, box({0.9f, 1, 0}, {1, 1, 1})));
    EXPECT_FALSE(Geometry::overlaps(c, box({1.1f, 1, 0}, {1, 1, 1})));
    // Near the corner of the box the capsule's roundness matters.
    EXPECT_FALSE(Geometry::overlaps(c, box({0.9f, 2.9f, 0}, {1, 1, 1})));
    // Both segments include y = 1.5, so only the sideways gap counts: 0.9 is under the summed
    // radii of 1, and 1.1 below is over.
    EXPECT_TRUE(Geometry::overlaps(c, upright({0.9f, 1, 0}, 2, 0.5f)));
    EXPECT_FALSE(Geometry::overlaps(c, upright({1.1f, 1, 0}, 2, 0.5f)));
}

TEST(GeometryRay, BoxAndCapsule) {
    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        bool capsule;
        bool hits;
        float distance;
        glm::vec3 normal;
    };
    // Box: unit cube at (0, 0, 10). Capsule: upright, radius 1, from y 0 to 4, at (0, 0, 10).
    const Case cases[] = {
        {"box ahead", {0, 0, 0}, {0, 0, 1}, kInf, false, true, 9.5f, {0, 0, -1}},
        {"box beyond reach", {0, 0, 0}, {0, 0, 1}, 9, false, false, 0, {}},
        {"box from above", {0, 5, 10}, {0, -1, 0}, 100, false, true, 4.5f, {0, 1, 0}},
        {"box from its face", {0, 0.5f, 10}, {0, -1, 0}, 100, false, true, 0, {0, 1, 0}},
        {"box from inside", {0, 0, 10}, {0, 0, 1}, kInf, false, false, 0, {}},
        {"box missed", {2, 0, 0}, {0, 0, 1}, kInf, false, false, 0, {}},
        {"capsule side", {0, 2, 0}, {0, 0, 1}, kInf, true, true, 9, {0, 0, -1}},
        {"capsule top", {0, 20, 10}, {0, -1, 0}, kInf, true, true, 15, {0, 1, 0}},
        {"capsule from inside", {0, 2, 10}, {1, 0, 0}, kInf, true, false, 0, {}},
        {"capsule behind", {0, 2, 20}, {0, 0, 1}, kInf, true, false, 0, {}},
    };
    Geometry::Box cube = box({0, 0, 10}, {1, 1, 1});
    // Its rounded ends reach y = -1 and y = 5, so the ray falling from 20 travels 15.
    Geometry::Capsule pill = upright({0, -1, 10}, 6, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = c.capsule ? Geometry::raycast(c.origin, c.direction, c.maxDistance, pill)
                             : Geometry::raycast(c.origin, c.direction, c.maxDistance, cube);
        // A start on the box's face counts as a hit at distance 0, but a start inside either shape
        // gives none.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
            EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-4f);
            EXPECT_NEAR(glm::length(hit->point - (c.origin + c.direction * c.distance)), 0.0f, 1e-4f);
        }
    }
}

TEST(GeometryRay, RotatedBoxNormal) {
    // The top face is 0.5 from the centre along its normal, but 0.5 / cos 30°, about 0.577,
    // straight up, so the ray from y = 10 travels about 9.423.
    Geometry::Box tilted = box({0, 0, 0}, {10, 1, 10}, {0, 0, 30});
    auto hit = Geometry::raycast({0, 10, 0}, {0, -1, 0}, kInf, tilted);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->normal.y, std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(hit->distance, 10 - 0.5f / std::cos(glm::radians(30.0f)), 1e-4f);
}
