/*
 * Stateless number helpers: digit grouping for display and a point on a quadratic Bezier curve.
 */
#pragma once

#include <glm/glm.hpp>
#include <string>

class NumTool {
public:
    // 1234567 -> "1,234,567".
    static std::string ConvertThousandSeparatorStr(int value);
    static glm::vec3 CalculateBezierPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                          float t);
};
