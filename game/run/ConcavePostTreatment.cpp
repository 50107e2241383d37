#include "game/run/ConcavePostTreatment.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"

ENGINE_REGISTER_COMPONENT(ConcavePostTreatment);

void ConcavePostTreatment::awake() {
    orginDistortion = distortion;
    // An instance of its own, so the strength set here stays with this camera.
    if (auto shared = engine::Material::find(fisheyeMaterial)) {
        material_ = std::make_shared<engine::Material>(*shared);
    }
}

std::shared_ptr<engine::Material> ConcavePostTreatment::imageEffectMaterial() {
    if (material_) {
        material_->setFloat("_Distortion", distortion);
    }
    return material_;
}

void ConcavePostTreatment::SetDistortion(float percent) {
    distortion = orginDistortion * percent;
}
