#pragma once

#include <glm/glm.hpp>

// Points spread evenly on a circle about one axis, for laying out copies of an effect.
class CalcCircularPointNew {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CalcCircularPointNew(int count, Axis axis, float radius)
        : _copyCount(count), _radius(radius), _axis(axis) {}

    // The offset of copy `index`; the centre when there are no copies.
    glm::vec3 CalcCenterOffset(int index) const;

    int _copyCount = 0;
    float _radius = 1;
    Axis _axis = Axis::Z;
};
