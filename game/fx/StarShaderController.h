#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

// A star whose alpha cut-off breathes between 0.5 and 1 and back every three seconds.
class StarShaderController : public engine::Component {
    ENGINE_COMPONENT(StarShaderController)

    void awake() override;
    void update() override;

    std::shared_ptr<engine::Material> material;
    float animTime = 1.5f;
    float timer = 0;
    bool up = false;
};
