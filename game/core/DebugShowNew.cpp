/*
 * Collects log lines in a list shared by all instances and, while the switch is on, draws them at
 * each update with a button that empties the list. Lines logged while it is off are dropped.
 */
#include "game/core/DebugShowNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/debug/ImmediateGui.h"

ENGINE_REGISTER_COMPONENT(DebugShowNew);

void DebugShowNew::Log(const std::string& text) {
    if (willShowDebugInfoByGUI) {
        messages.push_back(text);
    }
}

void DebugShowNew::update() {
    if (!willShowDebugInfoByGUI) {
        return;
    }
    engine::ImmediateGui::text({startRect.x, startRect.y}, "The Messages Below:", 16, engine::Color(1, 0, 0));
    glm::vec4 rect = startRect;
    for (const auto& m : messages) {
        // Each row is placed from the one before: with the default values the first line lands at
        // y = 10 + 24 + 2 + 24 = 60, the second at 110.
        rect = {rect.x + offset.x, rect.y + rect.w + offset.y + offset.w, rect.z + offset.z, offset.w};
        engine::ImmediateGui::text({rect.x, rect.y}, "Log:" + m);
    }
    const float h = static_cast<float>(engine::Screen::height());
    if (engine::ImmediateGui::button({100, h - 100, 100, 100}, "Clear")) {
        messages.clear();
    }
}
