/*
 * Lays out the child objects in rows and columns sized to their widgets. reposition first measures
 * every child to get the column widths and row heights, then places each child's box in its cell.
 * It runs from update when repositionNow is set, or by a direct call.
 */
#include "engine/ui/UITable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBounds.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(UITable);

void UITable::fields(FieldVisitor& v) {
    v("columns", columns);
    v("direction", direction);
    v("sorted", sorted);
    v("hideInactive", hideInactive);
    v("padding", padding);
    v("repositionNow", repositionNow);
}

void UITable::update() {
    if (repositionNow) {
        // Cleared first, so an onReposition handler that sets it again gets another pass at the
        // next update.
        repositionNow = false;
        reposition();
    }
}

std::vector<GameObject*> UITable::childList() const {
    std::vector<GameObject*> list;
    for (auto& c : gameObject().children()) {
        if (!hideInactive || c->activeSelf()) {
            list.push_back(c.get());
        }
    }
    if (sorted) {
        // Names compare character by character, so "Item10" comes before "Item2"; equal names keep
        // their child order.
        std::stable_sort(list.begin(), list.end(),
                         [](GameObject* a, GameObject* b) { return a->name() < b->name(); });
    }
    return list;
}

namespace {
// The box of the widgets under a child, in the child's own space.
UIBounds childBounds(GameObject& child) {
    UIBounds b;
    for (UIWidget* w : child.getComponentsInChildren<UIWidget>()) {
        for (const glm::vec3& c : w->worldCorners()) {
            b.encapsulate(child.transform().inverseTransformPoint(c));
        }
    }
    // A child without widgets gets an empty box at its origin, so it still takes a cell and its
    // min and max are usable.
    if (!b.valid) {
        b.encapsulate(glm::vec3(0));
    }
    return b;
}
} // namespace

void UITable::reposition() {
    auto list = childList();
    std::size_t n = list.size();
    // Without a positive column count everything goes in one row; at least 1 keeps the divisions
    // below valid for an empty table.
    std::size_t cols = columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(n, 1);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    std::size_t rows = n > 0 ? (n + cols - 1) / cols : 0;
    std::vector<UIBounds> bounds;
    std::vector<float> colWidth(cols, 0), rowHeight(rows, 0);
    for (std::size_t i = 0; i < n; ++i) {
        bounds.push_back(childBounds(*list[i]));
        glm::vec3 s = bounds.back().size();
        // With 3 columns, child 5 counts towards column 2 and row 1.
        colWidth[i % cols] = std::max(colWidth[i % cols], s.x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], s.y);
    }
    float y = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        float x = 0;
        for (std::size_t c = 0; c < cols && r * cols + c < n; ++c) {
            std::size_t i = r * cols + c;
            const UIBounds& b = bounds[i];
            glm::vec3 p = list[i]->transform().localPosition();
            // Each child's box starts at its cell's top-left corner, after the padding.
            p.x = x + padding.x - b.min.x;
            if (direction == UITableDirection::Down) {
                // With y 0, padding 2 and a box top at 10, the child goes to -12, which puts its
                // top edge at -2.
                p.y = -(y + padding.y) - b.max.y;
            } else {
                p.y = y + padding.y - b.min.y;
            }
            list[i]->transform().setLocalPosition(p);
            // The padding applies on both sides of a cell, so neighbouring cells are two paddings
            // apart.
            x += colWidth[c] + padding.x * 2;
        }
        y += rowHeight[r] + padding.y * 2;
    }
    // The scroll view caches its content box until told otherwise, and the children have just
    // moved.
    if (auto* sv = getComponentInParent<UIScrollView>()) {
        sv->invalidateBounds();
    }
    onReposition.raise();
}

} // namespace engine
