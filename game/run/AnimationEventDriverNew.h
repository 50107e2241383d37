#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

// Target of a clip event that starts a particle burst.
class AnimationEventDriverNew : public engine::Component {
    ENGINE_COMPONENT(AnimationEventDriverNew)

    engine::Ref<engine::ParticleSystem> ps;

    void fields(engine::FieldVisitor& v) override { v("ps", ps); }
    bool onMessage(std::string_view method, const std::any& argument) override;
};
