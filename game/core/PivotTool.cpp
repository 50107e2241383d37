/*
 * Looks up a pivot's offset and answers an out-of-range value with the centre.
 */
#include "game/core/PivotTool.h"

glm::vec2 PivotTool::ConvertPivotEnumToVector2(UIWidgetPivot pivot) {
    auto i = static_cast<std::size_t>(pivot);
    return i < PivotToOffset.size() ? PivotToOffset[i] : PivotToOffset[4];
}
