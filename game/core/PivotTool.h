/*
 * Names nine widget pivots and gives each its offset as a fraction of the widget's size.
 */
#pragma once

#include <array>
#include <glm/glm.hpp>

// Widget pivots in the interface kit's order.
enum class UIWidgetPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class PivotTool {
public:
    // Indexed by the enumeration's value, so both must keep the same order: BottomLeft is 6 and
    // gives (0, 0).
    static constexpr std::array<glm::vec2, 9> PivotToOffset = {
        glm::vec2(0, 1),    glm::vec2(0.5f, 1), glm::vec2(1, 1),    glm::vec2(0, 0.5f), glm::vec2(0.5f, 0.5f),
        glm::vec2(1, 0.5f), glm::vec2(0, 0),    glm::vec2(0.5f, 0), glm::vec2(1, 0)};
    static glm::vec2 ConvertPivotEnumToVector2(UIWidgetPivot pivot);
};
