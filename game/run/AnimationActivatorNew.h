#pragma once

#include "engine/core/Ref.h"
#include "game/track/BaseONew.h"

namespace engine {
class Animation;
}

// A track object whose clip animation runs exactly while its piece is laid.
class AnimationActivatorNew : public BaseONew {
    ENGINE_COMPONENT(AnimationActivatorNew)

    engine::Ref<engine::Animation> anim;

    void awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
};
