#pragma once

#include "engine/core/Component.h"

// Hands every renderer under its object, hidden ones too, to the scene's theme once, for
// models placed in a scene rather than laid by the track (chest previews, shop models).
class InitMaterialsNew : public engine::Component {
    ENGINE_COMPONENT(InitMaterialsNew)

    void start() override;
};
