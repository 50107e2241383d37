/*
 * Queues text, image, box and button calls in one process-wide state until takeCommands hands them
 * over for drawing. Clicks travel the other way: setClicked stores button ids, and the next button
 * call with a matching id reports the press. The state has no lock, so callers must stay on one
 * thread.
 */
#include "engine/debug/ImmediateGui.h"

#include "engine/render/Texture.h"

#include <cmath>

namespace engine {
namespace {

struct State {
    bool enabled = false;
    std::vector<ImmediateGui::Command> commands;
    std::set<std::string> clicked;
};

State& state() {
    static State s;
    return s;
}

// A frame with nobody drawing must not let the queue grow without end.
constexpr std::size_t kMaxCommands = 4096;

void push(ImmediateGui::Command c) {
    auto& s = state();
    if (s.enabled && s.commands.size() < kMaxCommands) {
        s.commands.push_back(std::move(c));
    }
}

} // namespace

void ImmediateGui::text(glm::vec2 position, std::string_view text, float size, Color color) {
    push({Kind::Text, {position, 0, 0}, std::string(text), size, color, nullptr});
}

void ImmediateGui::texture(glm::vec4 rect, std::shared_ptr<Texture> tex, Color tint) {
    if (tex) {
        push({Kind::Image, rect, {}, 0, tint, std::move(tex)});
    }
}

void ImmediateGui::box(glm::vec4 rect, Color color) {
    push({Kind::Box, rect, {}, 0, color, nullptr});
}

bool ImmediateGui::button(glm::vec4 rect, std::string_view label, float size) {
    auto& s = state();
    if (!s.enabled) {
        return false;
    }
    push({Kind::Button, rect, std::string(label), size, Color::white(), nullptr});
    // erase returns how many ids it removed, so a click answers one call; a second button with the
    // same label and place gets false.
    return s.clicked.erase(buttonId(rect, label)) > 0;
}

bool ImmediateGui::enabled() {
    return state().enabled;
}

void ImmediateGui::setEnabled(bool on) {
    auto& s = state();
    s.enabled = on;
    // Leftovers must not be drawn or reported as pressed once drawing is enabled again.
    if (!on) {
        s.commands.clear();
        s.clicked.clear();
    }
}

std::vector<ImmediateGui::Command> ImmediateGui::takeCommands() {
    std::vector<Command> out;
    out.swap(state().commands);
    return out;
}

void ImmediateGui::setClicked(std::set<std::string> ids) {
    state().clicked = std::move(ids);
}

std::string ImmediateGui::buttonId(const glm::vec4& rect, std::string_view label) {
    // Rounding lets 10.4 and 10 give the same id; a button that moves by a whole pixel between
    // frames loses its click.
    auto r = [](float v) { return std::to_string(std::lround(v)); };
    return std::string(label) + "@" + r(rect.x) + "," + r(rect.y) + "," + r(rect.z) + "," + r(rect.w);
}

} // namespace engine
