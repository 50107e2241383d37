#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "support/OffscreenRender.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::SkinnedMeshRenderer;

// An arm of two bones, upper at the shoulder and lower at the elbow two units down, with a
// box on each (placed on its bone, as a template does), seen by a camera looking down +z from
// ten units away.
class SkinnedArm : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::setSize(640, 480);
        render = test_support::addNullRender(eng);
        render->setKeepsDrawLists(true); // the tests count what the views list
        eng.createObject("Camera").addComponent<engine::Camera>();
        auto& rig = eng.createObject("Rig");
        rig.transform().setPosition({0, 0, 10});
        upper = &eng.createObject("Upper", &rig);
        lower = &eng.createObject("Lower", upper);
        lower->transform().setLocalPosition({0, -2, 0});
        auto& piece = eng.createObject("Sleeve", &rig);
        skin = &piece.addComponent<SkinnedMeshRenderer>();
        skin->bones = {engine::Ref<engine::GameObject>(upper), engine::Ref<engine::GameObject>(lower)};
        skin->parts = {{"box", 0, {0, -1, 0}, {1, 2, 1}}, {"box", 1, {0, -1, 0}, {1, 2, 1}}};
        skin->RebuildFromParts();
    }

    // The lowest point of the posed vertices that follow `bone`.
    glm::vec3 lowestOf(std::size_t bone) const {
        glm::vec3 low(1e9f);
        const auto& posed = skin->mesh()->positions;
        for (std::size_t v = 0; v < posed.size(); ++v) {
            if (skin->vertexBones()[v] == bone && posed[v].y < low.y) {
                low = posed[v];
            }
        }
        return low;
    }

    engine::NullRenderBackend& backend() {
        return dynamic_cast<engine::NullRenderBackend&>(render->backend());
    }

    engine::Engine eng;
    engine::RenderSystem* render = nullptr;
    engine::GameObject* upper = nullptr;
    engine::GameObject* lower = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedArm, VerticesFollowTheirOwnBoneWhenItMoves) {
    eng.step(1.0f / 60);
    ASSERT_NE(skin->mesh(), nullptr);
    EXPECT_EQ(skin->mesh()->vertexCount(), skin->sharedMesh()->vertexCount());
    EXPECT_NEAR(lowestOf(1).y, -4, 1e-4f) << "at rest the lower box hangs below the elbow";
    EXPECT_EQ(backend().lastItemCount(), 1u);

    // Bending the elbow by 90 degrees swings the forearm up to point along z;
    // the upper box stays where it was.
    lower->transform().setLocalEulerAngles({-90, 0, 0});
    eng.step(1.0f / 60);
    float forearmY = -1e9f;
    float forearmReach = 0;
    const auto& posed = skin->mesh()->positions;
    for (std::size_t v = 0; v < posed.size(); ++v) {
        if (skin->vertexBones()[v] == 1) {
            forearmY = std::max(forearmY, posed[v].y);
            forearmReach = std::max(forearmReach, std::abs(posed[v].z));
        }
    }
    EXPECT_NEAR(lowestOf(0).y, -2, 1e-4f);
    EXPECT_NEAR(forearmY, -1.5f, 1e-4f) << "the forearm lies level at elbow height";
    EXPECT_NEAR(forearmReach, 2, 1e-4f) << "and reaches two units out from the elbow";

    // Moving the whole arm out behind the camera takes the drawn bounds with it, though the
    // renderer's own object never moved.
    upper->transform().setLocalPosition({0, 0, -30});
    eng.step(1.0f / 60);
    EXPECT_EQ(backend().lastItemCount(), 0u);
    upper->transform().setLocalPosition({0, 0, 0});
    eng.step(1.0f / 60);
    EXPECT_EQ(backend().lastItemCount(), 1u);
}

TEST_F(SkinnedArm, APieceBuiltMidClipSitsOnItsBonesAsAtRest) {
    lower->transform().setLocalEulerAngles({-90, 0, 0});
    skin->RebuildFromParts();
    lower->transform().setLocalEulerAngles({0, 0, 0});
    eng.step(1.0f / 60);
    EXPECT_NEAR(lowestOf(1).y, -4, 1e-4f);
}

TEST_F(SkinnedArm, AMissingBoneLeavesItsVerticesAtRestAndBadPartsAreDropped) {
    skin->bones[1].reset();
    lower->transform().setLocalEulerAngles({-90, 0, 0});
    eng.step(1.0f / 60);
    EXPECT_NEAR(lowestOf(1).y, -4, 1e-4f);

    // A part on a bone the renderer does not list is left out rather than skinned by a
    // bone that is not there.
    const std::size_t before = skin->sharedMesh()->vertexCount();
    skin->parts.push_back({"box", 7, {0, 0, 0}, {1, 1, 1}});
    skin->parts.push_back({"no such mesh", 0, {0, 0, 0}, {1, 1, 1}});
    skin->RebuildFromParts();
    EXPECT_EQ(skin->sharedMesh()->vertexCount(), before);
}

} // namespace
