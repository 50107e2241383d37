#pragma once

#include "game/track/MovingONew.h"

#include <string>

// An animal that waits at its authored place and then runs to meet the runner.
class MovingAnimalNew : public MovingONew {
    ENGINE_COMPONENT(MovingAnimalNew)
    std::string runClip;
    float originLPosZForChild = 0;
    bool moveFirstUpdate = false;

    void fields(engine::FieldVisitor& v) override {
        MovingONew::fields(v);
        v("runClip", runClip);
    }
    void awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void update() override;
    float Distance() const override;
    float Speed() override { return speed; }
};
