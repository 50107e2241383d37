#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class CameraCullingNew;

// The simple theme of a scene that needs no per-object copies: it colours the shared gold
// glow, the fog and the camera's background directly.
class OnlyOneThemeNew : public engine::Component {
    ENGINE_COMPONENT(OnlyOneThemeNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    engine::Color fogColor{0.8f, 0.9f, 1, 1};
    engine::Ref<CameraCullingNew> cameraCulling;
    engine::Color fogGradientTop{0.55f, 0.75f, 1, 1};
    float glowGoldFalloff = 200;
    engine::Color fogGradientBottom{0.8f, 0.9f, 1, 1};
    engine::Color glowGoldColor{1, 0.85f, 0.3f, 1};
    engine::Color fogSilhouetteColor{0.5f, 0.6f, 0.7f, 1};
    std::string glowGold;
    float fogGradientOffset = 0;
};
