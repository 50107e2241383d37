/*
 * Turns a copy's index into an offset on a circle lying square to the chosen axis.
 */
#include "game/fx/CalcCircularPointNew.h"

#include <cmath>
#include <numbers>

glm::vec3 CalcCircularPointNew::CalcCenterOffset(int index) const {
    if (_copyCount <= 0) {
        return glm::vec3(0);
    }
    // Of four copies, index 1 sits a quarter turn on: c is about 0 and s is the radius.
    const double angle = static_cast<double>(index) * 2 * std::numbers::pi / _copyCount;
    const auto c = static_cast<float>(_radius * std::cos(angle));
    const auto s = static_cast<float>(_radius * std::sin(angle));
    switch (_axis) {
    case Axis::X:
        return {0, c, s};
    case Axis::Y:
        return {c, 0, s};
    default:
        return {c, s, 0};
    }
}
