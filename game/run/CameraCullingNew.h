#pragma once

#include "engine/core/Color.h"
#include "engine/render/ImageEffect.h"
#include "game/run/FadeDataNew.h"

#include <memory>
#include <string>
#include <vector>

// The run camera's flash fields and their defaults.
class CameraCullingBase : public engine::ImageEffect {
public:
    enum class FadeState { FadeIn = 0, FadeOut = 1, White = 2, None = 3 };

    static constexpr int kLayerCount = 32;
    // Layer 1 is the engine's transparent-effects layer.
    static constexpr int kTransparentFXLayer = 1;

    // One cull distance per layer; 0 leaves the layer to the far plane.
    std::vector<float> distances = std::vector<float>(kLayerCount, 0.0f);
    std::string fadeShader = "Fade";
    std::shared_ptr<engine::Material> mat;
    FadeDataNew defaultFadeData;
    FadeState state = FadeState::None;
    float fadeup = 0.3f;
    float ing = 0.3f;
    float fadedown = 0.3f;
    float factor = 0;

    void fields(engine::FieldVisitor& v) override {
        v("fadeShader", fadeShader);
        v("defaultFadeData", defaultFadeData);
    }
};

// A full-screen colour flash on the run camera: it fades the image to a colour, holds
// it and fades back, then switches itself off. It also sets the transparent-effects
// layer's cull distance.
class CameraCullingNew : public CameraCullingBase {
    ENGINE_COMPONENT(CameraCullingNew)

    void start() override;
    void update() override;
    std::shared_ptr<engine::Material> imageEffectMaterial() override { return mat; }

    void TransparentFXCullingDistance(float distance);
    void SetToAndThenBack(const engine::Color& color, float fadeUp, float hold, float fadeDown);
    void SetToAndThenBack(const FadeDataNew& fadeData);
    // Flashes with the camera's own default record and hands it back.
    FadeDataNew SetToAndThenBack();

    // One step of the flash by `dt` seconds.
    void Step(float dt);
    // 1 shows the plain image, 0 only the flash colour.
    float Tint() const;

private:
    void makeMaterial();
    void setTint(float tint);
};
