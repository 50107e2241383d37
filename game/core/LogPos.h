#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

// Logs every frame its object stands away from where it was created.
class LogPos : public engine::Component {
    ENGINE_COMPONENT(LogPos)
    glm::vec3 oriPos{0};
    void awake() override { oriPos = transform().position(); }
    void update() override;
};
