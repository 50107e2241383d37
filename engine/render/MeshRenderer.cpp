#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::fields(FieldVisitor& v) {
    v("mesh", meshName.write());
    Renderer::fields(v);
}

void MeshRenderer::followName() const {
    // The name may change after construction (fields are read after the component
    // is made), so the mesh follows the name until one is set in code.
    loadedWrites_ = meshName.writes();
    if (loadedName_ != meshName.str()) {
        loadedName_ = meshName.str();
        mesh_ = meshName.empty() ? nullptr : Mesh::find(meshName.str());
    }
}

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    meshName = mesh_ ? mesh_->name() : std::string();
    loadedName_ = meshName.str();
    loadedWrites_ = meshName.writes();
}

Bounds MeshRenderer::worldBounds() const {
    return worldBounds(mesh().get());
}

Bounds MeshRenderer::worldBounds(const Mesh* m) const {
    const Transform& t = transform();
    if (boundsVersion_ != t.version() || boundsMesh_ != m) {
        boundsVersion_ = t.version();
        boundsMesh_ = m;
        worldBounds_ = m ? m->bounds().transformed(t.localToWorld()) : Bounds{t.position(), glm::vec3(0)};
    }
    return worldBounds_;
}

} // namespace engine
