/*
 * Checks that unloading drops assets held by nothing but their caches and spares those in use.
 * Weak pointers watch the loose assets without keeping them alive, while shared pointers hold a
 * second set through the unload. Afterwards the same names are looked up again to tell a kept
 * object from a reloaded one.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;

// Assets that only their caches hold go; the next look-up loads them again as new objects,
// while those something still holds stay the same objects.
TEST(UnusedAssetsTest, ReleasesWhatOnlyTheCacheHoldsAndLoadsItAgainWhenAsked) {
    // The returned shared pointer dies at the end of this statement, which leaves the cache as the
    // holder.
    std::weak_ptr<Material> looseMaterial = Material::find("FlowLight");
    std::weak_ptr<Shader> looseShader = looseMaterial.lock()->shader();
    std::weak_ptr<Mesh> looseMesh = Mesh::find("sphere");
    std::weak_ptr<AudioClip> looseClip = AudioClip::load("Audio/Sound/mirva_Qx_coin");
    ASSERT_FALSE(looseMaterial.expired());
    ASSERT_FALSE(looseMesh.expired());
    ASSERT_FALSE(looseClip.expired());
    const std::shared_ptr<Material> heldMaterial = Material::find("GlowGold");
    const std::shared_ptr<Mesh> heldMesh = Mesh::find("box");
    const std::shared_ptr<AudioClip> heldClip = AudioClip::load("Audio/Sound/prop_fly");
    ASSERT_TRUE(heldMaterial && heldMesh && heldClip);

    // The four are the material, its shader, the mesh and the clip. It is a lower bound, since the
    // caches may hold more from earlier in the process.
    EXPECT_GE(Resources::unloadUnusedAssets(), 4);
    EXPECT_TRUE(looseMaterial.expired());
    EXPECT_TRUE(looseShader.expired()) << "the material was the last to hold its shader";
    EXPECT_TRUE(looseMesh.expired());
    EXPECT_TRUE(looseClip.expired());
    // Comparing pointers shows that the same object came back, not an equal copy.
    EXPECT_EQ(Material::find("GlowGold"), heldMaterial);
    EXPECT_EQ(Mesh::find("box"), heldMesh);
    EXPECT_EQ(AudioClip::load("Audio/Sound/prop_fly"), heldClip);

    auto again = Material::find("FlowLight");
    ASSERT_TRUE(again && again->shader()) << "a released material loads again, shader and all";
    EXPECT_EQ(again->shader()->name(), "FlowLight");
    auto clip = AudioClip::load("Audio/Sound/mirva_Qx_coin");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->samples(), 0);
    EXPECT_TRUE(Mesh::find("sphere"));
}
