#pragma once

#include "engine/core/Component.h"

// A clip speed kept as data on a template; nothing reads it.
class AnimationClipSpeedNew : public engine::Component {
    ENGINE_COMPONENT(AnimationClipSpeedNew)

    float speed = 1;

    void fields(engine::FieldVisitor& v) override { v("speed", speed); }
};
