/*
 * Checks that a screen point picks the nearest collider the camera would draw there. The fixture
 * sets up a 400 by 800 screen and one camera, and the test places boxes, projects their centres to
 * the screen and picks at those points. Distance limits come from the clip planes, and layers must
 * pass the camera's own mask as well as the caller's.
 */
#include "engine/physics/ScreenRaycast.h"

#include "PhysicsFixture.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

#include <optional>

using engine::ScreenRaycast;

namespace {

class ScreenRaycastTest : public PhysicsFixture {
protected:
    ScreenRaycastTest() {
        engine::Screen::setSize(400, 800);
        auto& go = engine.createObject("camera");
        // With the planes set below, the visible depth runs from z = -9 to z = 90.
        go.transform().setPosition({0, 0, -10});
        camera = &go.addComponent<engine::Camera>();
        camera->nearClipPlane = 1;
        camera->farClipPlane = 100;
    }

    // The name of the object hit at a screen point, or "" for none.
    std::string hitAt(glm::vec2 point, std::uint32_t mask = engine::Physics::kDefaultRaycastLayers) {
        std::optional<engine::RaycastHit> hit = ScreenRaycast::pick(*camera, point, mask);
        return hit && hit->collider ? hit->collider->gameObject().name() : "";
    }

    engine::Camera* camera = nullptr;
};

TEST_F(ScreenRaycastTest, ATapHitsTheNearestColliderUnderItWithinWhatTheCameraSees) {
    box("box", {0, 0, 10}, {4, 4, 4});
    box("behind", {0, 0, 30}, {10, 10, 1});
    box("right", {30, 0, 40}, {10, 10, 1});
    box("beyondFar", {-30, 0, 200}, {60, 60, 1});
    box("hidden", {0, 30, 20}, {10, 10, 1}).gameObject().setLayer(9);
    const glm::vec2 centre(200, 400);
    EXPECT_EQ(hitAt(centre), "box") << "the nearest of two on the ray";
    // Both boxes on this ray are on layer 0, so the one behind can't step in.
    EXPECT_EQ(hitAt(centre, ~(1u << 0)), "") << "the default layer masked out";
    const glm::vec3 onRight = camera->worldToScreenPoint({30, 0, 40});
    EXPECT_EQ(hitAt({onRight.x, onRight.y}), "right") << "off the centre, where it is drawn";
    const glm::vec3 far = camera->worldToScreenPoint({-30, 0, 200});
    EXPECT_EQ(hitAt({far.x, far.y}), "") << "beyond the far plane nothing is drawn or tapped";
    const glm::vec3 high = camera->worldToScreenPoint({0, 30, 20});
    EXPECT_EQ(hitAt({high.x, high.y}), "hidden");
    // The mask passed by hitAt still allows layer 9, as the pick just before shows, so only the
    // camera's mask can reject it.
    camera->cullingMask = ~(std::int64_t{1} << 9);
    EXPECT_EQ(hitAt({high.x, high.y}), "") << "a layer the camera does not draw";
    // Covers z from -9.7 to -9.3, between the camera and its near plane.
    box("nearCamera", {0, 0, -9.5f}, {10, 10, 0.4f});
    EXPECT_EQ(hitAt(centre), "box") << "what lies in front of the near plane is not drawn nor tapped";
}

} // namespace
