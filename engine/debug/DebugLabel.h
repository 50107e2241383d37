#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

// A line of text on screen, drawn each frame through ImmediateGui (scenes use it
// for captions until the interface kit draws them).
class DebugLabel : public Component {
    ENGINE_COMPONENT(DebugLabel)

    std::string text;
    glm::vec2 position{16, 16}; // pixels from the top-left
    float size = 24;
    Color color = Color::white();

    void fields(FieldVisitor& v) override {
        v("text", text);
        v("position", position);
        v("size", size);
        v("color", color);
    }
    void update() override;
};

} // namespace engine
