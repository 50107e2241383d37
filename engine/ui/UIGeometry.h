#pragma once

#include "engine/ui/Color32.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The vertices a widget fills, in the widget's local space: four per quad, in the order
// bottom-left, top-left, top-right, bottom-right.
struct UIGeometry {
    std::vector<glm::vec3> verts;
    std::vector<glm::vec2> uvs;
    std::vector<Color32> cols;

    void clear() {
        verts.clear();
        uvs.clear();
        cols.clear();
    }
    std::size_t size() const { return verts.size(); }
    bool empty() const { return verts.empty(); }
    // A quad from corner (x0, y0) to (x1, y1) with texture corners uv0 to uv1.
    void addQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, Color32 c) {
        verts.insert(verts.end(), {{p0.x, p0.y, 0}, {p0.x, p1.y, 0}, {p1.x, p1.y, 0}, {p1.x, p0.y, 0}});
        uvs.insert(uvs.end(), {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}});
        cols.insert(cols.end(), {c, c, c, c});
    }
};

} // namespace engine
