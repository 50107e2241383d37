/*
 * Declares a moving obstacle that adds a distance-triggered attack to the movement it inherits,
 * with its clips and neck set through fields.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "game/track/MovingONew.h"

#include <string>

// A crocodile swimming towards the runner that snaps once the runner is near.
class MovingOCrocodileNew : public MovingONew {
    ENGINE_COMPONENT(MovingOCrocodileNew)
    float temp = 0;
    // Distance to the runner below which the attack fires; at the default 0 the runner must
    // already have passed the object.
    float trigger = 0;
    // True from activation until the attack has fired.
    bool firstPlayAttackClip = false;
    std::string audioClip;
    std::string runClip;
    std::string attackClip;

    void fields(engine::FieldVisitor& v) override {
        MovingONew::fields(v);
        v("trigger", trigger);
        v("audioClip", audioClip);
        v("runClip", runClip);
        v("attackClip", attackClip);
        v("neck", neck);
    }
    void awake() override;
    engine::Ref<engine::GameObject> neck;
    void OnActivate() override;
    void OnDeactivate() override;
    void update() override;
    float Distance() const override;
    float Speed() override { return speed; }
};
