#pragma once

#include "engine/core/Component.h"
#include "game/ui_framework/ColorGradientNew.h"

#include <memory>

namespace engine {
class UIImage;
} // namespace engine

// A one-row texture made of two gradients side by side: the first fills the left half,
// the second the right half.
class TwoGradientToTextureNew : public engine::Component {
    ENGINE_COMPONENT(TwoGradientToTextureNew)
    void fields(engine::FieldVisitor& v) override;

    ColorGradientNew firstGradient;
    ColorGradientNew secondGradient;
    int pixelWidth = 64;
    std::shared_ptr<engine::UIImage> gradientTexture;

    std::shared_ptr<engine::UIImage> Initialize();
    void BuildGradient();
};
