#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIWidget.h"

#include <functional>
#include <vector>

namespace engine {

class GameObject;

enum class UIGridArrangement { Horizontal = 0, Vertical = 1 };
enum class UIGridSorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

// Places its children on a grid of equal cells, in child order (or sorted).
class UIGrid : public Component {
    ENGINE_COMPONENT(UIGrid)
    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    UIGridArrangement arrangement = UIGridArrangement::Horizontal;
    UIGridSorting sorting = UIGridSorting::None;
    UIPivot pivot = UIPivot::TopLeft;
    // Cells per row (horizontal) or column (vertical); 0 puts them all in one line.
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    bool hideInactive = true;
    // Repositions at the next update.
    bool repositionNow = false;
    std::function<bool(GameObject*, GameObject*)> onCustomSort;
    Event<> onReposition;

    void reposition();
    // The children that take part, in placement order.
    std::vector<GameObject*> childList() const;
};

} // namespace engine
