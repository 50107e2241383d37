#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/core/TextFormatNew.h"
#include "game/ui_framework/ScrollCellPoolNew.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A vertical list of any length shown with a fixed ring of cells: list position j lies
// `cellHeight` below position j - 1, and when the content has moved a whole cell the cell
// that left the top goes below the last one and shows the next item. Each list derives
// from it with its cell component T and item value V and fills RefreshUI.
template <class T, class V> class ScrollViewRecycleNew : public engine::UIScrollView {
public:
    void fields(engine::FieldVisitor& v) override {
        UIScrollView::fields(v);
        v("maxCellCount", maxCellCount);
        v("maxCount", maxCount);
        v("cellHeight", cellHeight);
        maxCellCount = std::max(maxCellCount, 0);
        maxCount = std::max(maxCount, 0);
    }

    void awake() override {
        cells.assign(static_cast<std::size_t>(maxCellCount), engine::Ref<engine::GameObject>());
        monos.assign(static_cast<std::size_t>(maxCellCount), engine::Ref<T>());
        // A list whose template already holds its items keeps them.
        if (orders.empty()) {
            orders.assign(static_cast<std::size_t>(maxCount), V{});
        }
        computePositions(static_cast<int>(orders.size()));
    }

    void start() override {
        UIScrollView::start();
        _originPos = transform().localPosition();
        _lastIndex = 0;
    }

    // Slot `slot` holds the cell, placed at list position `slot`; `cellRoot` is the object that
    // moves when the component sits below the cell's top (the component's own by default).
    void SetCell(T& cell, int slot, engine::GameObject* cellRoot = nullptr) {
        if (slot < 0 || slot >= maxCellCount) {
            return;
        }
        cells[static_cast<std::size_t>(slot)] =
            engine::Ref<engine::GameObject>(cellRoot ? cellRoot : &cell.gameObject());
        monos[static_cast<std::size_t>(slot)] = engine::Ref<T>(&cell);
        place(slot, std::min(slot, parking()));
    }

    // Every slot back at the top, showing the first items.
    void ResetCell() {
        for (int k = 0; k < maxCellCount; ++k) {
            if (k < shown()) {
                place(k, k);
                RefreshUI(k, orders[static_cast<std::size_t>(k)]);
            } else {
                place(k, parking());
            }
        }
    }

    virtual void RefreshUI(int /*slot*/, const V& /*item*/) {}

    // Takes the empty slots' cells from the pool, as children named by slot ("000", "001"...);
    // the pool's bound caps the cells alive whatever the list's length. The number filled.
    int FillCellsFromPool(ScrollCellPoolNew& pool) {
        if (const int visible = VisibleCellCount(); visible > 0 && maxCellCount > 2 * visible) {
            engine::Log::warning(engine::Log::format(gameObject().name(), ": ", maxCellCount,
                                                     " cells for a window of ", visible,
                                                     "; twice that is plenty"));
        }
        int filled = 0;
        for (int k = 0; k < maxCellCount; ++k) {
            if (monos[static_cast<std::size_t>(k)]) {
                continue;
            }
            ScrollCellItemNew* item = pool.Retain();
            engine::GameObject* cell = item ? item->Cell() : nullptr;
            if (!cell) {
                break;
            }
            cell->setParent(&gameObject(), false);
            // Its widgets draw with this list's clipped panel from now on.
            for (engine::UIWidget* w : cell->template getComponentsInChildren<engine::UIWidget>(true)) {
                w->invalidatePanel();
            }
            cell->setName(TextFormatNew::D3(k));
            cell->setActive(true);
            if (T* mono = cell->template getComponentInChildren<T>(true)) {
                SetCell(*mono, k, cell);
                ++filled;
            }
        }
        return filled;
    }

    // A new list of `count` items, all default values; no cell moves until ResetCell.
    void Init(int count) {
        count = std::max(count, 0);
        orders.assign(static_cast<std::size_t>(count), V{});
        computePositions(count);
        invalidateBounds();
    }

    void moveRelative(const glm::vec3& relative) override { MoveRelative(relative, false); }

    // The scroll view's move, then the recycling pass once per whole cell height moved.
    void MoveRelative(const glm::vec3& relative, bool /*constraint*/) {
        UIScrollView::moveRelative(relative);
        if (cellHeight <= 0) {
            return;
        }
        const float moved = (transform().localPosition().y - _originPos.y) / static_cast<float>(cellHeight);
        if (!(std::abs(moved) < 1e9f)) {
            return;
        }
        const int n = static_cast<int>(moved);
        if (n < 0 || n == _lastIndex) {
            return;
        }
        _lastIndex = n;
        recycle(n);
    }

    // The box of the whole list (not of the few cells alive), one cell wide and deep.
    engine::UIBounds bounds() override {
        if (boundsValid_) {
            return bounds_;
        }
        boundsValid_ = true;
        const glm::vec3 first = positions().front();
        const glm::vec3 last = _positions.size() > 1 ? _positions[_positions.size() - 2] : first;
        const glm::vec3 center = (first + last) * 0.5f;
        const glm::vec3 extents = (first - last + glm::vec3(static_cast<float>(cellHeight))) * 0.5f;
        bounds_ = {};
        bounds_.encapsulate(center - glm::abs(extents));
        bounds_.encapsulate(center + glm::abs(extents));
        return bounds_;
    }

    int MaxCellCount() const { return maxCellCount; }
    // The most cells the clipped window shows at once (a part cell at each edge); 0 unclipped.
    int VisibleCellCount() const {
        const engine::UIPanel* p = panel();
        if (!p || !p->hasClipping() || cellHeight <= 0) {
            return 0;
        }
        return static_cast<int>(std::ceil(p->baseClipRegion().w / static_cast<float>(cellHeight))) + 1;
    }
    int Count() const { return static_cast<int>(orders.size()); }
    // Every list position and, last, the parking place below the list.
    const std::vector<glm::vec3>& positions() {
        if (_positions.empty()) {
            computePositions(maxCount);
        }
        return _positions;
    }
    int LastIndex() const { return _lastIndex; }

    int maxCellCount = 0;
    int maxCount = 0;
    int cellHeight = 100;
    std::vector<engine::Ref<T>> monos;
    std::vector<V> orders;
    std::vector<engine::Ref<engine::GameObject>> cells;

protected:
    std::vector<glm::vec3> _positions;
    glm::vec3 _originPos{0};
    int _lastIndex = 0;

private:
    // The index of the parking place (= the item count).
    int parking() const { return static_cast<int>(_positions.size()) - 1; }
    // The positions that have an item to show: `orders` may be replaced without Init.
    int shown() const { return std::min(parking(), static_cast<int>(orders.size())); }

    void computePositions(int count) {
        _positions.resize(static_cast<std::size_t>(count) + 1);
        for (int j = 0; j <= count; ++j) {
            _positions[static_cast<std::size_t>(j)] =
                glm::vec3(0, static_cast<float>(cellHeight) * (0.5f - static_cast<float>(j)), 0);
        }
    }

    void place(int slot, int position) {
        auto& cell = cells[static_cast<std::size_t>(slot)];
        if (cell && position >= 0 && position < static_cast<int>(_positions.size())) {
            cell->transform().setLocalPosition(_positions[static_cast<std::size_t>(position)]);
        }
    }

    void recycle(int n) {
        if (maxCellCount <= 0) {
            return;
        }
        for (int i = 0; i < maxCellCount; ++i) {
            const long long j = static_cast<long long>(n) + i;
            const int k = static_cast<int>(j % maxCellCount);
            if (j < shown()) {
                place(k, static_cast<int>(j));
                RefreshUI(k, orders[static_cast<std::size_t>(j)]);
            } else {
                place(k, parking());
            }
        }
    }
};
