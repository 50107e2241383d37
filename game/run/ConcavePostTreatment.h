#pragma once

#include "engine/render/ImageEffect.h"

#include <memory>
#include <string>

// A fisheye distortion of the run camera's image, switched on by the flypack and the
// pause screen; its strength is a share of the distortion it was created with.
class ConcavePostTreatment : public engine::ImageEffect {
    ENGINE_COMPONENT(ConcavePostTreatment)

    // The material by name (Materials/<name>, or a plain one on the shader of that name).
    std::string fisheyeMaterial = "Fisheye";
    float distortion = 0.2f;
    float orginDistortion = 0.2f;

    void fields(engine::FieldVisitor& v) override {
        v("fisheyeMaterial", fisheyeMaterial);
        v("distortion", distortion);
    }

    void awake() override;
    std::shared_ptr<engine::Material> imageEffectMaterial() override;

    void SetDistortion(float percent);
    const std::shared_ptr<engine::Material>& Material() const { return material_; }

private:
    std::shared_ptr<engine::Material> material_;
};
