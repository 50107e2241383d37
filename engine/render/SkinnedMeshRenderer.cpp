/*
 * Bends a bind mesh on the CPU, one bone per vertex, and hands the result to the inherited mesh
 * renderer to draw. Waking builds the bind mesh from the parts, if there are any, and makes sure
 * rest poses exist; Skin then moves the vertices by their bones' matrices into one of two posed
 * meshes. Bind poses and vertex owners are indexed like the bones list, so reordering that list
 * calls for new ones. A record of transform versions spares renderers that have not moved.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CullGrid.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer);

namespace {

std::vector<SkinnedMeshRenderer*>& skinnedList() {
    static std::vector<SkinnedMeshRenderer*> list;
    return list;
}

const Transform* transformOf(const Ref<GameObject>& bone) {
    const GameObject* object = bone.get();
    return object ? &object->transform() : nullptr;
}

// Copies a part's vertices into the bind mesh, already moved by `place`, and records `bone` as the
// owner of each, so owners and positions grow in step.
void appendPart(Mesh& into, std::vector<std::uint16_t>& vertexBones, const Mesh& part, const glm::mat4& place,
                std::uint16_t bone) {
    const auto first = static_cast<std::uint32_t>(into.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: with a scale of (2, 1,
    // 1), a normal along (1, 1, 0) turns towards (0.5, 1, 0).
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
    const bool withColors = !part.colors.empty() || !into.colors.empty();
    // Colours are either empty or one per vertex. When 24 uncoloured vertices are followed by a
    // coloured part, those 24 turn white first, or the new colours would land on them.
    if (withColors) {
        into.colors.resize(into.positions.size(), glm::vec4(1));
    }
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(place * glm::vec4(part.positions[i], 1)));
        into.normals.push_back(i < part.normals.size() ? glm::normalize(normalPlace * part.normals[i])
                                                       : glm::vec3(0, 1, 0));
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0));
        if (withColors) {
            into.colors.push_back(i < part.colors.size() ? part.colors[i] : glm::vec4(1));
        }
        vertexBones.push_back(bone);
    }
    for (std::uint32_t index : part.indices) {
        into.indices.push_back(first + index);
    }
}

} // namespace

void SkinnedMeshRenderer::Part::fields(FieldVisitor& v) {
    v("mesh", mesh);
    v("bone", bone);
    v("position", position);
    v("scale", scale);
}

SkinnedMeshRenderer::SkinnedMeshRenderer() {
    // Nothing is drawn until the first pose is written.
    meshName.clear();
}

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    unlistSkinned();
}

void SkinnedMeshRenderer::fields(FieldVisitor& v) {
    Renderer::fields(v);
    v("parts", parts);
    v("bones", bones);
    v("rootBone", rootBone);
}

void SkinnedMeshRenderer::awake() {
    // Parts replace a mesh handed over earlier. Without parts, bind poses already taken for this
    // many bones are kept, since the bones may have moved in the meantime.
    if (!parts.empty()) {
        RebuildFromParts();
    } else if (bindPoses_.size() != bones.size()) {
        RecalculateBindPoses();
    }
    Skin();
}

void SkinnedMeshRenderer::RebuildFromParts() {
    // Each part is placed on its bone; the bind mesh holds it where the bone stands now and
    // the bind poses are taken at the same moment, so the piece sits the same on its bones
    // whether it wakes at rest or in the middle of a clip.
    RecalculateBindPoses();
    const glm::mat4 worldToLocal = glm::inverse(transform().localToWorld());
    auto mesh = std::make_shared<Mesh>(gameObject().name() + " (Bind)");
    std::vector<std::uint16_t> owners;
    for (const Part& part : parts) {
        const std::shared_ptr<Mesh> source = Mesh::find(part.mesh);
        // A part on a bone that is not listed would read past the bone array when skinned.
        if (!source || part.bone < 0 || static_cast<std::size_t>(part.bone) >= bones.size()) {
            Log::error("SkinnedMeshRenderer " + gameObject().name() + ": part '" + part.mesh +
                       "' has no mesh or names bone " + std::to_string(part.bone) + " of " +
                       std::to_string(bones.size()));
            continue;
        }
        const Transform* bone = transformOf(bones[static_cast<std::size_t>(part.bone)]);
        // Scales first and offsets second, so the offset is not scaled: with scale 2 and position
        // (0, 1, 0), the vertex (1, 0, 0) lands at (2, 1, 0) in the bone's space.
        const glm::mat4 onBone = glm::scale(glm::translate(glm::mat4(1), part.position), part.scale);
        const glm::mat4 place = bone ? worldToLocal * bone->localToWorld() * onBone : onBone;
        appendPart(*mesh, owners, *source, place, static_cast<std::uint16_t>(part.bone));
    }
    mesh->apply();
    setSharedMesh(std::move(mesh), std::move(owners));
}

void SkinnedMeshRenderer::setSharedMesh(std::shared_ptr<Mesh> mesh, std::vector<std::uint16_t> owners) {
    bindMesh_ = std::move(mesh);
    vertexBones_ = std::move(owners);
    const std::size_t count = bindMesh_ ? bindMesh_->vertexCount() : 0;
    // A short owner list is padded with bone 0 and a long one is cut, because Skin reads an owner
    // for every vertex.
    if (vertexBones_.size() != count) {
        Log::error("SkinnedMeshRenderer " + gameObject().name() + ": " + std::to_string(vertexBones_.size()) +
                   " bone indices for " + std::to_string(count) + " vertices");
        vertexBones_.resize(count, 0);
    }
    // Skinning rewrites positions and normals alone, so the rest is copied once here; later edits
    // to these arrays in the bind mesh do not reach the posed ones.
    for (int i = 0; i < 2; ++i) {
        posed_[i] = bindMesh_ ? std::make_shared<Mesh>(bindMesh_->name() + " (Posed)") : nullptr;
        if (posed_[i]) {
            posed_[i]->uvs = bindMesh_->uvs;
            posed_[i]->colors = bindMesh_->colors;
            posed_[i]->indices = bindMesh_->indices;
        }
    }
    // An empty record cannot match the bone count plus one, so the next Skin is sure to write the
    // new mesh.
    skinnedPose_.clear();
}

void SkinnedMeshRenderer::RecalculateBindPoses() {
    const glm::mat4& self = transform().localToWorld();
    bindPoses_.assign(bones.size(), glm::mat4(1));
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (const Transform* bone = transformOf(bones[i])) {
            // Takes a vertex from this object's space into the bone's. With the object at the
            // origin and an unrotated bone at (0, 1, 0), the vertex (0, 1.5, 0) becomes (0, 0.5,
            // 0); once the bone stands at (0, 3, 0), Skin puts it at (0, 3.5, 0).
            bindPoses_[i] = glm::inverse(bone->localToWorld()) * self;
        }
    }
    skinnedPose_.clear();
}

// Compares and records in one pass, so asking twice without a move gives false the second time; a
// caller that gets true has to go on and skin. Slot 0 is this object, slot i + 1 is bone i.
bool SkinnedMeshRenderer::poseChanged() {
    const std::size_t n = bones.size() + 1;
    bool changed = skinnedPose_.size() != n;
    skinnedPose_.resize(n);
    auto note = [&](std::size_t at, const Transform* t) {
        const std::pair<const Transform*, unsigned> now{t, t ? t->version() : 0};
        changed = changed || skinnedPose_[at] != now;
        skinnedPose_[at] = now;
    };
    note(0, &transform());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        note(i + 1, transformOf(bones[i]));
    }
    return changed;
}

void SkinnedMeshRenderer::Skin() {
    if (!bindMesh_ || !poseChanged()) {
        return;
    }
    // Catches a bones list that changed length. Retaking the poses also clears the record made
    // just above, so the following Skin call does the work once more.
    if (bindPoses_.size() != bones.size()) {
        RecalculateBindPoses();
    }
    // Per bone: from this object's bind space to where the bone puts it now, in this
    // object's space. A bone that is missing leaves its vertices at rest.
    const glm::mat4 worldToLocal = glm::inverse(transform().localToWorld());
    std::vector<glm::mat4> pose(bones.size(), glm::mat4(1));
    std::vector<glm::mat3> normalPose(bones.size(), glm::mat3(1));
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (const Transform* bone = transformOf(bones[i])) {
            pose[i] = worldToLocal * bone->localToWorld() * bindPoses_[i];
            normalPose[i] = glm::transpose(glm::inverse(glm::mat3(pose[i])));
        }
    }
    Mesh& out = *posed_[nextPosed_];
    const Mesh& in = *bindMesh_;
    out.positions.resize(in.positions.size());
    out.normals.resize(in.positions.size());
    for (std::size_t v = 0; v < in.positions.size(); ++v) {
        const std::size_t bone = vertexBones_[v];
        const bool posed = bone < pose.size();
        out.positions[v] = posed ? glm::vec3(pose[bone] * glm::vec4(in.positions[v], 1)) : in.positions[v];
        const glm::vec3 normal = v < in.normals.size() ? in.normals[v] : glm::vec3(0, 1, 0);
        out.normals[v] = posed ? glm::normalize(normalPose[bone] * normal) : normal;
    }
    out.apply();
    setMesh(posed_[nextPosed_]);
    nextPosed_ = 1 - nextPosed_;
    if (isActiveAndEnabled()) {
        CullGrid::instance().noteChanged(*this);
    }
}

void SkinnedMeshRenderer::onEnable() {
    MeshRenderer::onEnable();
    if (listSlot_ == static_cast<std::size_t>(-1)) {
        listSlot_ = skinnedList().size();
        skinnedList().push_back(this);
    }
}

void SkinnedMeshRenderer::onDisable() {
    unlistSkinned();
    MeshRenderer::onDisable();
}

void SkinnedMeshRenderer::unlistSkinned() {
    auto& list = skinnedList();
    const std::size_t at = listSlot_;
    listSlot_ = static_cast<std::size_t>(-1);
    if (at < list.size() && list[at] == this) {
        list[at] = list.back();
        list[at]->listSlot_ = at;
        list.pop_back();
    }
}

// Walks the list directly, so nothing reached from Skin may enable or disable a skinned renderer,
// as that could change the list under the loop.
void SkinnedMeshRenderer::SkinActive() {
    for (SkinnedMeshRenderer* skin : skinnedList()) {
        skin->Skin();
    }
}

} // namespace engine
