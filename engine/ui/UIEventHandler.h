#pragma once

#include <glm/glm.hpp>

namespace engine {

// Touch notifications that the interface sends to the components of the object under the
// pointer. Components derive from this beside engine::Component and override what they need.
class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    virtual void onPress(bool /*pressed*/) {}
    virtual void onClick() {}
    virtual void onHover(bool /*over*/) {}
    virtual void onDragStart() {}
    // The pointer's movement this frame, in screen pixels.
    virtual void onDrag(glm::vec2 /*delta*/) {}
    virtual void onDragEnd() {}
};

} // namespace engine
