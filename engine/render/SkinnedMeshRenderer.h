#pragma once

#include "engine/render/MeshRenderer.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A mesh bent by bones: every vertex follows one bone rigidly (its bone index), as limbs,
// sleeves and trouser legs do. The bind-pose mesh is kept apart; before each frame is drawn
// the render system asks every active skinned renderer to write the posed vertices into a
// mesh of its own, which the ordinary mesh draw path then draws with this object's transform.
//
// In a template the bind mesh is built from parts, each a primitive or mesh resource placed
// on one bone (in that bone's space); or code hands over a mesh in this object's space with
// its bone indices and takes the bind poses from where the bones stand. A piece bound to
// another skeleton whose bones carry the same names then sits on those bones the same way.
class SkinnedMeshRenderer : public MeshRenderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer)

    struct Part {
        std::string mesh = "box";
        int bone = 0;
        glm::vec3 position{0};
        glm::vec3 scale{1};
        void fields(FieldVisitor& v);
    };

    std::vector<Part> parts;
    std::vector<Ref<GameObject>> bones;
    Ref<GameObject> rootBone;

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // The bind-pose mesh and, per vertex, the bone it follows (an index into `bones`).
    void setSharedMesh(std::shared_ptr<Mesh> mesh, std::vector<std::uint16_t> vertexBones);
    const std::shared_ptr<Mesh>& sharedMesh() const { return bindMesh_; }
    const std::vector<std::uint16_t>& vertexBones() const { return vertexBones_; }
    // Builds the bind mesh and bind poses from `parts` (done on waking when the template
    // lists parts).
    void RebuildFromParts();
    // Takes each bone's present pose, relative to this object, as its rest pose.
    void RecalculateBindPoses();
    const std::vector<glm::mat4>& bindPoses() const { return bindPoses_; }

    // Writes the posed mesh when a bone or this object moved since the last time.
    void Skin();
    // Skins every enabled skinned renderer on an active object; the render system calls it
    // before it prepares a frame.
    static void SkinActive();

private:
    bool poseChanged();
    void unlistSkinned();

    std::shared_ptr<Mesh> bindMesh_;
    std::vector<std::uint16_t> vertexBones_;
    std::vector<glm::mat4> bindPoses_;
    // Two meshes written in turn: handing the renderer another mesh object is what tells
    // culling to take the new bounds.
    std::array<std::shared_ptr<Mesh>, 2> posed_;
    std::size_t nextPosed_ = 0;
    // The bones (and this object) with their transform versions when last skinned.
    std::vector<std::pair<const Transform*, unsigned>> skinnedPose_;
    std::size_t listSlot_ = static_cast<std::size_t>(-1);
};

} // namespace engine
