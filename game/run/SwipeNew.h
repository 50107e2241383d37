#pragma once

#include <glm/glm.hpp>

// One finger movement being tracked, in screen pixels (z is 0 for touches).
struct SwipeNew {
    glm::vec3 start{0};
    glm::vec3 end{0};
    float startTime = 0;
    float endTime = 0;
};
