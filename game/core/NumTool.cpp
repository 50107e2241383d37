/*
 * Formats integers with thousands separators and evaluates a quadratic Bezier curve.
 */
#include "game/core/NumTool.h"

#include <cstdint>

std::string NumTool::ConvertThousandSeparatorStr(int value) {
    // Work on the magnitude as 64-bit so the most negative int has one too.
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    std::string digits = std::to_string(magnitude);
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Digits are taken from the right, so a comma goes in after each full group of three: 1234
        // gives 4, 34, 234, then 1,234.
        if (count > 0 && count % 3 == 0) {
            out.insert(out.begin(), ',');
        }
        out.insert(out.begin(), *it);
        ++count;
    }
    return value < 0 ? "-" + out : out;
}

glm::vec3 NumTool::CalculateBezierPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                        float t) {
    // The three weights add up to 1; t = 0 gives p0 and t = 1 gives p2.
    float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}
