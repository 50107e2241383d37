#pragma once

#include <glm/glm.hpp>

// A screen whose carousel reacts to a tap at a screen position.
class IScrollClickNew {
public:
    virtual ~IScrollClickNew() = default;
    virtual void ScrollClicked(glm::vec2 screenPosition) = 0;
};
