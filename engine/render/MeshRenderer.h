#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/MeshName.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Draws a mesh with the renderer's materials (one per sub-mesh; our meshes have one,
// so the first material draws it and further ones draw it again as extra passes).
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)

    // A primitive ("box", "sphere"...) or a mesh resource. The first field, beside what a
    // view reads of the renderer.
    MeshName meshName = "box";

    void fields(FieldVisitor& v) override;
    // Asked for every renderer in every view, so the name is compared only after a write.
    const std::shared_ptr<Mesh>& mesh() const {
        if (loadedWrites_ != meshName.writes()) {
            followName();
        }
        return mesh_;
    }
    void setMesh(std::shared_ptr<Mesh> mesh);
    Bounds worldBounds() const override;
    const MeshRenderer* asMeshRenderer() const override { return this; }
    // The world bounds of the given mesh (this renderer's, fetched by the caller already).
    Bounds worldBounds(const Mesh* mesh) const;

private:
    void followName() const;

    mutable std::uint64_t loadedWrites_ = static_cast<std::uint64_t>(-1);
    mutable std::shared_ptr<Mesh> mesh_;
    mutable std::string loadedName_;
    mutable Bounds worldBounds_;
    mutable unsigned boundsVersion_ = static_cast<unsigned>(-1);
    mutable const Mesh* boundsMesh_ = nullptr;
};

} // namespace engine
