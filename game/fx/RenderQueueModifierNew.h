#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <climits>
#include <vector>

namespace engine {
class UIWidget;
}

// Keeps 3D models and particles under an interface widget drawn just in front of it,
// just behind it, or between it and the next widget, whatever queue the interface gives
// the widget this frame.
class RenderQueueModifierNew : public engine::Component {
    ENGINE_COMPONENT(RenderQueueModifierNew)

    enum class RenderType { FRONT = 0, MID = 1, BACK = 2 };

    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void lateUpdate() override;

    int _lastQueue = INT_MIN;
    RenderType m_type = RenderType::FRONT;
    engine::Ref<engine::UIWidget> m_target;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    // Particles draw with a material of their own, so they are followed too.
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;

private:
    int offset() const;
};
