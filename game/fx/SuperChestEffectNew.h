#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

// The super chest's pulsing glow and sparkles in the celebration popup: the glow eases on
// and off over two seconds, from whatever it shows, so a quick stop and start does not
// flash.
class SuperChestEffectNew : public engine::Component {
    ENGINE_COMPONENT(SuperChestEffectNew)

    static constexpr float kGlowSpeed = 0.5f;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;

    void StartEffect();
    void StopEffect();
    void SetVisible(bool visible);
    void FastForwardEffect(int seconds);
    bool isRendering() const { return isRendering_; }
    float glowFactor() const { return _glowAniFactor; }

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<engine::Renderer>> glowRenderers;

private:
    void applyGlow();

    bool isRendering_ = false;
    bool _glowShouldBeOn = false;
    std::vector<std::shared_ptr<engine::Material>> _glowMaterials;
    std::vector<engine::Color> _glowBaseColors;
    float _glowAniFactor = 0;
};
