#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box, given by its centre and half size.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    // The box around this box after a transform (the usual |M| trick keeps it tight).
    Bounds transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
        glm::vec3 e{0};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                e[i] += glm::abs(m[j][i]) * extents[j];
            }
        }
        return {c, e};
    }
    bool contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

} // namespace engine
