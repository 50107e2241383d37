#pragma once

#include "game/track/BaseONew.h"

#include <vector>

// A layout that is mirrored across the track, or not, at every laying.
class MirrorNew : public BaseONew {
    ENGINE_COMPONENT(MirrorNew)
    std::vector<engine::Ref<engine::GameObject>> children;
    void awake() override;
    void OnActivate() override;
};
