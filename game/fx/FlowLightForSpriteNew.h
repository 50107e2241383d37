#pragma once

#include "engine/core/Component.h"

// Tells a sprite's flow-light material where the sprite lies inside its atlas, so the
// band sweeps across the sprite rather than across the whole atlas.
class FlowLightForSpriteNew : public engine::Component {
    ENGINE_COMPONENT(FlowLightForSpriteNew)

    void start() override;
};
