#pragma once

#include "engine/core/Color.h"

#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// Immediate-mode drawing for developer tools and platform notices: call these each
// frame from update code and they are drawn over everything at that frame's render.
// Positions are in pixels from the top-left corner of the screen. With no overlay to
// draw them (headless runs) the calls do nothing and buttons are never pressed.
class ImmediateGui {
public:
    enum class Kind { Text, Image, Button, Box };
    struct Command {
        Kind kind = Kind::Text;
        glm::vec4 rect{0}; // x, y, width, height (text: x, y only)
        std::string text;
        float size = 16;
        Color color = Color::white();
        std::shared_ptr<Texture> texture;
    };

    static void text(glm::vec2 position, std::string_view text, float size = 16,
                     Color color = Color::white());
    static void texture(glm::vec4 rect, std::shared_ptr<Texture> texture, Color tint = Color::white());
    // A filled rectangle (backgrounds of notices).
    static void box(glm::vec4 rect, Color color);
    // True when this button (by label and place) was clicked at the last frame.
    static bool button(glm::vec4 rect, std::string_view label, float size = 16);

    // Whether an overlay draws the calls.
    static bool enabled();
    static void setEnabled(bool enabled);
    // For the overlay: the calls of this frame (the queue is emptied) and the
    // buttons clicked while drawing them.
    static std::vector<Command> takeCommands();
    static void setClicked(std::set<std::string> ids);
    static std::string buttonId(const glm::vec4& rect, std::string_view label);
};

} // namespace engine
