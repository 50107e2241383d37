#pragma once

#include "engine/core/Component.h"

// Target of the runner's clip event that speeds its run clip up with the run.
class RunnerAnimationNew : public engine::Component {
    ENGINE_COMPONENT(RunnerAnimationNew)

    float AnimationSpeedUpFactor = 0.5f;
    // Shared by every instance: only the first event in the process acts.
    inline static bool addedListeners = false;

    void fields(engine::FieldVisitor& v) override { v("AnimationSpeedUpFactor", AnimationSpeedUpFactor); }
    bool onMessage(std::string_view method, const std::any& argument) override;
};
