/*
 * Collects the children that take part, sorts them and writes their local x and y from their
 * index. This happens at start, on a direct call to reposition, or at an update after
 * repositionNow was set. Each pass ends by telling an enclosing scroll view and the listeners of
 * onReposition.
 */
#include "engine/ui/UIGrid.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(UIGrid);

void UIGrid::fields(FieldVisitor& v) {
    v("arrangement", arrangement);
    v("sorting", sorting);
    v("pivot", pivot);
    v("maxPerLine", maxPerLine);
    v("cellWidth", cellWidth);
    v("cellHeight", cellHeight);
    v("hideInactive", hideInactive);
    v("repositionNow", repositionNow);
}

void UIGrid::start() {
    reposition();
}

void UIGrid::update() {
    if (repositionNow) {
        // Cleared before the call, so a listener of onReposition that sets it again gets another
        // pass at the next update.
        repositionNow = false;
        reposition();
    }
}

std::vector<GameObject*> UIGrid::childList() const {
    std::vector<GameObject*> list;
    for (auto& c : gameObject().children()) {
        // Looks at the child's own active flag, so an inactive parent does not empty the list.
        if (!hideInactive || c->activeSelf()) {
            list.push_back(c.get());
        }
    }
    auto x = [](GameObject* o) { return o->transform().localPosition().x; };
    auto y = [](GameObject* o) { return o->transform().localPosition().y; };
    switch (sorting) {
    case UIGridSorting::Alphabetic:
        // The sorts are stable: children with equal names or positions keep their child order.
        std::stable_sort(list.begin(), list.end(),
                         [](GameObject* a, GameObject* b) { return a->name() < b->name(); });
        break;
    case UIGridSorting::Horizontal:
        std::stable_sort(list.begin(), list.end(), [&](GameObject* a, GameObject* b) { return x(a) < x(b); });
        break;
    case UIGridSorting::Vertical:
        // Larger y comes first because y points up and rows are filled from the top down.
        std::stable_sort(list.begin(), list.end(), [&](GameObject* a, GameObject* b) { return y(a) > y(b); });
        break;
    case UIGridSorting::Custom:
        if (onCustomSort) {
            std::stable_sort(list.begin(), list.end(), onCustomSort);
        }
        break;
    case UIGridSorting::None:
        break;
    }
    return list;
}

void UIGrid::reposition() {
    auto list = childList();
    int n = static_cast<int>(list.size());
    // A maxPerLine of zero or less puts all children in one line.
    int perLine = maxPerLine > 0 ? maxPerLine : std::max(n, 1);
    // Rounds up so a part-filled line counts: 5 children at 2 per line give (5 + 1) / 2 = 3 lines.
    int lines = n > 0 ? (n + perLine - 1) / perLine : 0;
    int cols = arrangement == UIGridArrangement::Horizontal ? std::min(n, perLine) : lines;
    int rows = arrangement == UIGridArrangement::Horizontal ? lines : std::min(n, perLine);
    // The pivot places the block of cells around the grid's own position.
    glm::vec2 po = UIWidget::pivotOffset(pivot);
    // Measures between the first and last cell positions, hence one less than the count. Three
    // columns of 200 span 400, and a pivot offset of 0.5 starts them at -200, so they land on
    // -200, 0 and 200.
    float spanX = static_cast<float>(std::max(cols - 1, 0)) * cellWidth;
    float spanY = static_cast<float>(std::max(rows - 1, 0)) * cellHeight;
    float ox = -po.x * spanX, oy = (1 - po.y) * spanY;
    for (int i = 0; i < n; ++i) {
        int line = i / perLine, pos = i % perLine;
        int cx = arrangement == UIGridArrangement::Horizontal ? pos : line;
        int cy = arrangement == UIGridArrangement::Horizontal ? line : pos;
        // Starts from the current position so that z is kept.
        glm::vec3 p = list[static_cast<std::size_t>(i)]->transform().localPosition();
        p.x = ox + static_cast<float>(cx) * cellWidth;
        p.y = oy - static_cast<float>(cy) * cellHeight;
        list[static_cast<std::size_t>(i)]->transform().setLocalPosition(p);
    }
    // The children have moved, so bounds the view measured earlier no longer hold.
    if (auto* sv = getComponentInParent<UIScrollView>()) {
        sv->invalidateBounds();
    }
    onReposition.raise();
}

} // namespace engine
