#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A tunnel or a stair on a trigger collider: tells the running state when the runner
// goes in and out, and answers heights along a stair.
class TunnelNew : public engine::Component {
    ENGINE_COMPONENT(TunnelNew)
    enum class TunnelType { TunnelNew = 0, Upstair = 1, Downstair = 2, None = 3 };

    bool inTunnel = false;
    float startZ = 0;
    float fadeDistance = 0;
    float tunnelLength = 0;
    float slope = 1;
    TunnelType type = TunnelType::TunnelNew;
    engine::Ref<engine::GameObject> fadeInOut;
    engine::Ref<engine::GameObject> start;
    engine::Ref<engine::GameObject> end;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    float GetYFromZ(float z) const;
    float GetDeltaY(float dz) const { return slope * dz; }
    float GetEndY() const { return end ? end->transform().position().y : 0.0f; }
    void Enter();
    void Leave();
};
