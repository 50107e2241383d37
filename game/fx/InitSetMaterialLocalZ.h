#pragma once

#include "engine/core/Component.h"

// Gives a mesh's material its own copy holding the mesh's depth range ("_ModelMinLocalZ",
// "_ModelMaxLocalZ"), so a shader can shade along the model's length.
class InitSetMaterialLocalZ : public engine::Component {
    ENGINE_COMPONENT(InitSetMaterialLocalZ)

    void awake() override;
};
