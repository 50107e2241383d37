#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box; `valid` is false for the bounds of nothing.
struct UIBounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    bool valid = false;

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    void encapsulate(const glm::vec3& p) {
        if (!valid) {
            min = max = p;
            valid = true;
        } else {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    }
};

} // namespace engine
