#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

TEST(TransformTest, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 170, 5}, {300, 45, 270}, {0, 359, 0}};
    for (auto e : cases) {
        glm::quat q = engine::Transform::euler(e);
        glm::quat back = engine::Transform::euler(engine::Transform::toEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTest, PointsAndDirectionsThroughParents) {
    engine::Engine e;
    auto& parent = e.createObject("P");
    parent.transform().setLocalPosition({1, 2, 3});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = e.createObject("C", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 3.0f, 1e-5f);
    glm::vec3 p = child.transform().transformPoint({0, 1, 0});
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    glm::vec3 back = child.transform().inverseTransformPoint(p);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);
    parent.transform().setLocalPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 2.0f, 1e-5f) << "moving a parent moves its children";
}

TEST(TransformTest, LookAtFacesTheTarget) {
    engine::Engine e;
    auto& cam = e.createObject("Cam");
    cam.transform().setPosition({0, 5, -10});
    cam.transform().lookAt({0, 0, 0});
    glm::vec3 f = cam.transform().forward();
    glm::vec3 want = glm::normalize(glm::vec3(0, -5, 10));
    EXPECT_NEAR(glm::dot(f, want), 1.0f, 1e-4f);
    EXPECT_GT(cam.transform().up().y, 0.0f);
    EXPECT_NEAR(cam.transform().right().x, 1.0f, 1e-4f) << "left-handed: right is +x when facing +z";
}

} // namespace
