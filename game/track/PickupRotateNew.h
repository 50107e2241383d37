#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/track/BaseONew.h"

// A pickup that turns while the runner can see it; the coin pool turns them all from
// one loop.
class PickupRotateNew : public BaseONew {
    ENGINE_COMPONENT(PickupRotateNew)
    engine::Ref<engine::GameObject> target;
    float speed = 180;
    float rotatePhase = 0.9f;
    float z = 0;

    void fields(engine::FieldVisitor& v) override {
        v("target", target);
        v("speed", speed);
        v("rotatePhase", rotatePhase);
    }
    void awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
};
