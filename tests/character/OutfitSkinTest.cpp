/*
 * Checks that skinned parts worn by the runner follow the runner's own bones, both for a shipped
 * outfit and for a part brought in with a skeleton of its own. The tests compare bone slots
 * directly, then turn a leg, step the engine and measure where the vertices of one bone ended up.
 * A step is needed after each turn, because the measurement reads the posed mesh and not the
 * bones. The last test calls the bone search alone, without stepping.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/run/AddCharNew.h"
#include "game/run/CharacterModelNew.h"
#include "support/OffscreenRender.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Ref;
using engine::SkinnedMeshRenderer;

// The shipped runner model with a camera in front of it, drawn by the headless renderer.
class OutfitSkinTest : public ::testing::Test {
protected:
    // Instantiating may give null, which a constructor cannot assert on, so each test checks the
    // model first.
    OutfitSkinTest() {
        engine::Screen::setSize(540, 960);
        render = test_support::addNullRender(eng);
        auto& camera = eng.createObject("Camera");
        camera.transform().setPosition({0, 6, -30});
        camera.addComponent<engine::Camera>();
        model = eng.instantiate("prefabs/characterModel/CharModelNew");
    }

    // Where the vertices that follow `bone` are centred, in the world.
    static glm::vec3 centreOf(const SkinnedMeshRenderer& skin, std::size_t bone) {
        // Averages the posed vertices whose bone index matches, then takes the mean from the skin
        // object's space to the world. A bone without vertices gives the object's own origin
        // instead of a division by zero.
        glm::vec3 sum(0);
        int count = 0;
        const auto& posed = skin.mesh()->positions;
        for (std::size_t v = 0; v < posed.size(); ++v) {
            if (skin.vertexBones()[v] == bone) {
                sum += posed[v];
                ++count;
            }
        }
        return skin.transform().transformPoint(count ? sum / static_cast<float>(count) : sum);
    }

    static void expectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
        EXPECT_NEAR(got.z, want.z, tolerance);
    }

    engine::Engine eng;
    engine::RenderSystem* render = nullptr;
    GameObject* model = nullptr;
};

// The gold theme of FrogMan is a suit whose trouser legs are skinned to the runner's legs.
TEST_F(OutfitSkinTest, TheGoldSuitIsBoundToTheRunnersBonesAndFollowsALegSwing) {
    ASSERT_NE(model, nullptr);
    auto* character = model->getComponent<CharacterModelNew>();
    ASSERT_NE(character, nullptr);
    character->ChangeCharacterModel("FrogMan", 1);
    eng.step(1.0f / 60);

    GameObject* suit = model->findPath("root/pelvis/FrogMan_Skin1");
    ASSERT_NE(suit, nullptr);
    EXPECT_TRUE(suit->activeInHierarchy());
    auto* skin = suit->getComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->mesh(), nullptr);
    // The order matters: vertices name their bone by its place in this list, so index 1 below is
    // the left leg.
    const std::vector<std::string> paths{"root/pelvis/spine", "root/pelvis/LegL", "root/pelvis/LegR"};
    ASSERT_EQ(skin->bones.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(skin->bones[i].get(), model->findPath(paths[i])) << paths[i];
    }
    EXPECT_EQ(skin->rootBone.get(), nullptr) << "this skeleton has no bone under the root bone's name";

    // The capsule's vertices are not spread quite evenly about its centre.
    constexpr float kCapsuleCentre = 0.05f;
    GameObject* leg = model->findPath("root/pelvis/LegL");
    // The trouser capsule is centred 1.9 below the leg's pivot, so its expected place is found by
    // sending that point through the leg's transform, before and after the swing.
    expectNear(centreOf(*skin, 1), leg->transform().transformPoint({0, -1.9f, 0}), kCapsuleCentre);
    leg->transform().setLocalEulerAngles({-60, 0, 0});
    eng.step(1.0f / 60);
    expectNear(centreOf(*skin, 1), leg->transform().transformPoint({0, -1.9f, 0}), kCapsuleCentre);
    // Turning by 60 degrees moves a point 1.9 below the pivot by 1.9 * sin 60, about 1.65, so a
    // limit of 1 tells a swung trouser leg from one left hanging.
    EXPECT_GT(std::abs(centreOf(*skin, 1).z - model->transform().position().z), 1.0f)
        << "the trouser leg swung out with the leg";
}

// A part authored on a skeleton of its own, put on the runner, takes the runner's bones by
// name; a bone the runner lacks is left empty and its vertices stay where they were made.
TEST_F(OutfitSkinTest, APartPutOnTheRunnerTakesItsBonesByNameAndLeavesUnknownOnesEmpty) {
    ASSERT_NE(model, nullptr);
    auto& part = eng.createObject("Backpack");
    auto& ownLeg = eng.createObject("LegL", &part);
    auto& tail = eng.createObject("Tail", &part);
    auto& skinObject = eng.createObject("Straps", &part);
    auto& skin = skinObject.addComponent<SkinnedMeshRenderer>();
    // Three kinds of slot: a name the runner has, a name it lacks, and one that is empty from the
    // start.
    skin.bones = {Ref<GameObject>(&ownLeg), Ref<GameObject>(&tail), Ref<GameObject>()};
    // The number after the shape is the bone slot: the first box hangs 1 below the leg, the second
    // sits 2 behind the tail.
    skin.parts = {{"box", 0, {0, -1, 0}, {1, 1, 1}}, {"box", 1, {0, 0, -2}, {1, 1, 1}}};
    skin.RebuildFromParts();
    auto& adder = part.addComponent<AddCharNew>();
    adder.childSkins = {Ref<SkinnedMeshRenderer>(&skin)};
    adder.parent = Ref<GameObject>(model->findPath("root"));
    // The bones are exchanged during this step; until then the slots still point at the part's own
    // skeleton.
    eng.step(1.0f / 60);

    GameObject* runnerLeg = model->findPath("root/pelvis/LegL");
    EXPECT_EQ(skin.bones[0].get(), runnerLeg);
    EXPECT_EQ(skin.bones[1].get(), nullptr) << "the runner has no tail";
    EXPECT_EQ(skin.bones[2].get(), nullptr);
    // Taken after the exchange and before the leg turns, so the last check shows that vertices of
    // an empty slot neither jump nor follow the leg.
    const glm::vec3 tailRest = centreOf(skin, 1);
    runnerLeg->transform().setLocalEulerAngles({-45, 0, 0});
    eng.step(1.0f / 60);
    expectNear(centreOf(skin, 0), runnerLeg->transform().transformPoint({0, -1, 0}));
    expectNear(centreOf(skin, 1), tailRest);
}

TEST(AddCharSearch, TheFirstBoneOfANameDepthFirstWinsAndTheTopCounts) {
    engine::Engine eng;
    auto& top = eng.createObject("Spine");
    auto& arm = eng.createObject("Arm", &top);
    auto& deepHand = eng.createObject("Hand", &arm);
    eng.createObject("Hand", &top);
    auto& piece = eng.createObject("Glove");
    auto& oldSpine = eng.createObject("Spine", &piece);
    auto& oldHand = eng.createObject("Hand", &piece);
    auto& skin = piece.addComponent<SkinnedMeshRenderer>();
    // The hand comes before the spine here, unlike in the tree, so the checks also show that each
    // slot keeps its place in the list.
    skin.bones = {Ref<GameObject>(&oldHand), Ref<GameObject>(&oldSpine)};
    auto& adder = piece.addComponent<AddCharNew>();
    adder.parent = Ref<GameObject>(&top);
    adder.ResetSkinnedMeshBones(skin);
    // A search level by level would have found the other hand first, since that one is a direct
    // child of the top.
    EXPECT_EQ(skin.bones[0].get(), &deepHand) << "the hand under the arm comes before the later sibling";
    EXPECT_EQ(skin.bones[1].get(), &top);
}

} // namespace
