#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "game/fx/EffectFlowLightForTexBase.h"

// The sweeping light on a mesh, on its own copy of the flow-light material.
class EffectFlowLoightForMeshNew : public EffectFlowLightForTexBase {
    ENGINE_COMPONENT(EffectFlowLoightForMeshNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void update() override;

    engine::Ref<engine::Renderer> render;

protected:
    void scheduleRestart() override;
};
