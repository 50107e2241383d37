#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Material;

// A full-screen pass contributed by a component on a camera's object. While the
// component is enabled, the camera's image is drawn through the material it returns
// (its "_MainTex" is the image so far) before the next pass or the screen. Called
// once per rendered image, so the component can update the material's values there.
class ImageEffect : public Component {
public:
    virtual std::shared_ptr<Material> imageEffectMaterial() = 0;
};

} // namespace engine
