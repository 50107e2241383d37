/*
 * Binds a list of runners to a limited set of recycled cells. On start it gathers the cells, from
 * the pool or from its children, and then shows the runners already held in orders.
 */
#include "game/screens/RankCellScrollViewNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(RankCellScrollViewNew);

void RankCellScrollViewNew::fields(engine::FieldVisitor& v) {
    ScrollViewRecycleNew::fields(v);
    v("cellPool", cellPool);
    v("runners", orders);
}

void RankCellScrollViewNew::start() {
    ScrollViewRecycleNew::start();
    if (cellPool) {
        // Raised before filling, so the pool's limit is no lower than the number of cells the list
        // asks for.
        cellPool->max = std::max(cellPool->max, maxCellCount);
        FillCellsFromPool(*cellPool);
    } else {
        takeLaidCells();
    }
    // Passes a copy, because SetItems works on orders itself while it reads its argument.
    SetItems(std::vector<TopRunner>(orders));
}

void RankCellScrollViewNew::takeLaidCells() {
    int slot = 0;
    for (RankCellNew* cell : gameObject().getComponentsInChildren<RankCellNew>(true)) {
        if (slot >= maxCellCount) {
            break;
        }
        SetCell(*cell, slot++);
    }
}

void RankCellScrollViewNew::SetItems(const std::vector<TopRunner>& runners) {
    Init(static_cast<int>(runners.size()));
    // The new runners must be in place before ResetCell, which follows the new count given to
    // Init.
    orders = runners;
    ResetCell();
}

void RankCellScrollViewNew::RefreshUI(int cellIndex, const TopRunner& runner) {
    if (cellIndex < 0 || static_cast<std::size_t>(cellIndex) >= monos.size()) {
        return;
    }
    if (const auto& cell = monos[static_cast<std::size_t>(cellIndex)]) {
        cell->RefreshUI(runner);
    }
}
