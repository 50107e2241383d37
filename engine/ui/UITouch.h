#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

// What the interface knows about one finger (or the mouse) while it is down.
struct UITouch {
    int fingerId = 0;
    glm::vec2 pos{0}; // screen pixels, origin at the bottom left
    glm::vec2 startPos{0};
    glm::vec2 delta{0};      // this frame
    glm::vec2 totalDelta{0}; // since the press
    Ref<GameObject> pressed; // the object the touch went down on
    Ref<GameObject> current; // the object under the touch now
    bool dragStarted = false;
    bool clickable = true; // false once the touch moved further than the click threshold
};

} // namespace engine
