/*
 * Registers the label component and, on each update, queues its text with ImmediateGui unless the
 * text is empty.
 */
#include "engine/debug/DebugLabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/debug/ImmediateGui.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(DebugLabel);

void DebugLabel::update() {
    if (!text.empty()) {
        ImmediateGui::text(position, text, size, color);
    }
}

} // namespace engine
