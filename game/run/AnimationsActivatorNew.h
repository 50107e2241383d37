#pragma once

#include "engine/core/Ref.h"
#include "game/track/BaseONew.h"

#include <vector>

namespace engine {
class Animation;
}

// The same for every clip animation on the object and in its active children.
class AnimationsActivatorNew : public BaseONew {
    ENGINE_COMPONENT(AnimationsActivatorNew)

    std::vector<engine::Ref<engine::Animation>> animations;

    void awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
};
