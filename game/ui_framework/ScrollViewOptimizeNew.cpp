/*
 * Moves row objects from the top of a list with uneven row heights to its bottom. The content's
 * resting y is recorded at start, and RefreshUI measures the scroll from it. lastStart and
 * windowBottom_ carry the progress from one call to the next, while dragging switches the
 * component on and off.
 */
#include "game/ui_framework/ScrollViewOptimizeNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ScrollViewOptimizeNew);

namespace {
// Rows summed at most while looking for the scroll position: far more than any list holds.
constexpr int kMaxRows = 100000;
} // namespace

void ScrollViewOptimizeBase::fields(engine::FieldVisitor& v) {
    UIScrollView::fields(v);
    v("panelTrans", panelTrans);
    v("tipHeight", tipHeight);
    v("children", children);
    v("cellWidth", cellWidth);
    v("initCount", initCount);
    v("cellHeight", cellHeight);
}

void ScrollViewOptimizeNew::start() {
    UIScrollView::start();
    engine::Ref<ScrollViewOptimizeNew> me(this);
    onDragStarted.subscribe([me] {
        if (me) {
            me->setEnabled(true);
        }
    });
    onDragFinished.subscribe([me] {
        if (me) {
            me->setEnabled(false);
        }
    });
    if (panelTrans) {
        originPanelY = panelTrans->transform().localPosition().y;
    }
}

void ScrollViewOptimizeNew::RefreshUI() {
    if (!panelTrans || tipHeight <= 0 || cellHeight <= 0) {
        return;
    }
    const float s = panelTrans->transform().localPosition().y - originPanelY;
    int i = -1;
    float sum = 0;
    // Ends at the row whose lower edge reaches s: for s = 250 and default heights the sums are
    // 110, 210 and 310, so i is 2.
    while (s > 0 && sum < s && i + 1 < kMaxRows) {
        ++i;
        sum += static_cast<float>(RowHeight(i));
    }
    float bottom = sum;
    for (int r = i + 1; r <= i + initCount; ++r) {
        bottom += static_cast<float>(RowHeight(r));
    }
    // Zero means not measured yet; from the top, with ten rows of default heights, it starts at
    // 1020: two of 110 and eight of 100.
    if (windowBottom_ == 0) {
        windowBottom_ = bottom;
    }
    // One row moves per row that scrolled past the top, each below the previous one.
    for (int moved = lastStart; moved < i && !children.empty(); ++moved) {
        engine::Ref<engine::GameObject> row = children.front();
        children.erase(children.begin());
        children.push_back(row);
        if (row) {
            row->transform().setLocalPosition({0, -windowBottom_, 0});
            windowBottom_ += static_cast<float>(RowHeight(moved + 1 + initCount));
        }
    }
    // Scrolling back up keeps the highest row reached, so the same step is not moved twice.
    lastStart = std::max(lastStart, i);
}
