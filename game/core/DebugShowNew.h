/*
 * The message list and its switch are static, so logging needs no instance; only the layout
 * belongs to each component.
 */
#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

// An on-screen log for developers, drawn while willShowDebugInfoByGUI is set.
class DebugShowNew : public engine::Component {
    ENGINE_COMPONENT(DebugShowNew)
    inline static std::vector<std::string> messages;
    inline static bool willShowDebugInfoByGUI = false;
    static void Log(const std::string& text);
    static void SetWillShowDebugInfoByGUI(bool show) { willShowDebugInfoByGUI = show; }

    // Position in x and y, then width and height, of the heading row.
    glm::vec4 startRect{10, 10, 300, 24};
    // Added to the previous row's x, y and width; the last value is the height of a message row.
    glm::vec4 offset{0, 2, 0, 24};
    void fields(engine::FieldVisitor& v) override {
        v("startRect", startRect);
        v("offset", offset);
    }
    void update() override;
};
