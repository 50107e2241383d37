#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

// Gives an object its own scale on tablets.
class UIScaleNew : public engine::Component {
    ENGINE_COMPONENT(UIScaleNew)
    void fields(engine::FieldVisitor& v) override { v("iPadSize", iPadSize); }
    void start() override;

    glm::vec2 iPadSize{390, 520};
};
