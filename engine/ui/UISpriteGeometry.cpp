/*
 * Builds the vertices, texture coordinates and colours for simple, sliced and filled sprites. Each
 * routine cuts the widget rectangle and the texture rectangle at matching places and appends the
 * pieces to the given geometry, keeping what is already there. Nothing is stored between calls.
 */
#include "engine/ui/UISpriteGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UISpriteGeometry::simple(UIGeometry& g, glm::vec4 r, glm::vec4 uv, Color32 c) {
    g.addQuad({r.x, r.y}, {r.z, r.w}, {uv.x, uv.y}, {uv.z, uv.w}, c);
}

void UISpriteGeometry::sliced(UIGeometry& g, glm::vec4 r, glm::vec4 uv, glm::vec4 b, glm::vec4 ub, Color32 c,
                              bool fillCenter) {
    // Borders wider than the widget shrink in proportion so the corners never overlap.
    float w = r.z - r.x, h = r.w - r.y;
    // Borders of 20 and 20 in a width of 20 give k = 0.5, so each becomes 10 and the middle column
    // has no width. The texture borders are not scaled, so the whole corner picture is squeezed
    // into the smaller corner. The second test keeps a zero border sum out of the division.
    if (b.x + b.z > w && b.x + b.z > 0) {
        float k = w / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > h && b.y + b.w > 0) {
        float k = h / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    float xs[4] = {r.x, r.x + b.x, r.z - b.z, r.z};
    float ys[4] = {r.y, r.y + b.y, r.w - b.w, r.w};
    float us[4] = {uv.x, uv.x + ub.x, uv.z - ub.z, uv.z};
    float vs[4] = {uv.y, uv.y + ub.y, uv.w - ub.w, uv.w};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Cells without area are skipped, so a zero border drops its whole row or column.
            if ((x == 1 && y == 1 && !fillCenter) || xs[x] == xs[x + 1] || ys[y] == ys[y + 1]) {
                continue;
            }
            g.addQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
    }
}

namespace {

glm::vec2 mix2(glm::vec2 a, glm::vec2 b, glm::vec2 t) {
    return a + (b - a) * t;
}

// The point where a ray from the centre at `angle` (radians, 0 = up, clockwise) leaves the unit box.
glm::vec2 boxEdge(float angle) {
    glm::vec2 d{std::sin(angle), std::cos(angle)};
    // Scales the direction until its longer component is 0.5, which puts the point on the box's
    // side: angle 0 gives (0.5, 1) and an eighth of a turn gives the corner (1, 1).
    float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * k;
}

} // namespace

void UISpriteGeometry::filled(UIGeometry& g, glm::vec4 r, glm::vec4 uv, Color32 c, UIFillDirection dir,
                              float amount, bool invert) {
    amount = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
    if (amount <= 0) {
        return;
    }
    glm::vec2 p0{r.x, r.y}, p1{r.z, r.w}, t0{uv.x, uv.y}, t1{uv.z, uv.w};
    if (dir == UIFillDirection::Horizontal || dir == UIFillDirection::Vertical) {
        int axis = dir == UIFillDirection::Horizontal ? 0 : 1;
        // Position and texture are cut by the same fraction, so the picture is cropped and not
        // squeezed. For x from 0 to 100 and amount 0.25 the quad covers 0 to 25, or 75 to 100 when
        // inverted.
        if (invert) {
            p0[axis] = p1[axis] - (p1[axis] - p0[axis]) * amount;
            t0[axis] = t1[axis] - (t1[axis] - t0[axis]) * amount;
        } else {
            p1[axis] = p0[axis] + (p1[axis] - p0[axis]) * amount;
            t1[axis] = t0[axis] + (t1[axis] - t0[axis]) * amount;
        }
        g.addQuad(p0, p1, t0, t1, c);
        return;
    }
    // Radial: clockwise from the top, one triangle (as a quad with a repeated corner) per
    // eighth, the last one cut at the fill angle.
    constexpr float kTau = 6.28318530718f;
    float end = amount * kTau;
    for (int i = 0; i < 8; ++i) {
        // Amount 0.3 ends at 108 degrees: two full eighths, then one from 90 to 108. The box's
        // corners fall on eighth boundaries, so each triangle's outer edge lies along a single
        // side.
        float a0 = static_cast<float>(i) * kTau / 8, a1 = std::min(end, static_cast<float>(i + 1) * kTau / 8);
        if (a0 >= end) {
            break;
        }
        // Negated angles mirror the sweep, which then runs counter-clockwise from the top.
        if (invert) {
            a0 = -a0;
            a1 = -a1;
        }
        glm::vec2 e0 = boxEdge(a0), e1 = boxEdge(a1), mid{0.5f};
        glm::vec2 q[4] = {mid, e0, e1, e1};
        for (auto& t : q) {
            g.verts.push_back({mix2(p0, p1, t), 0});
            g.uvs.push_back(mix2(t0, t1, t));
            g.cols.push_back(c);
        }
    }
}

} // namespace engine
