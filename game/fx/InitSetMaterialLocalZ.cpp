/*
 * Gives the mesh renderer its own copy of its material and stores the mesh's local z range in it,
 * so models sharing a material can hold different ranges.
 */
#include "game/fx/InitSetMaterialLocalZ.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

ENGINE_REGISTER_COMPONENT(InitSetMaterialLocalZ);

void InitSetMaterialLocalZ::awake() {
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) {
        return;
    }
    auto copy = std::make_shared<engine::Material>(*renderer->sharedMaterial());
    float minZ = 0;
    float maxZ = 0;
    if (const auto& mesh = renderer->mesh()) {
        // A centre of 1 with an extent of 3 gives -2 to 4; without a mesh both ends stay 0.
        minZ = mesh->bounds().center.z - mesh->bounds().extents.z;
        maxZ = mesh->bounds().center.z + mesh->bounds().extents.z;
    }
    copy->setFloat("_ModelMinLocalZ", minZ);
    copy->setFloat("_ModelMaxLocalZ", maxZ);
    renderer->setSharedMaterial(copy);
}
