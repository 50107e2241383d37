/*
 * Connects the recycling list to plain text: labels come from the pool at start, and the strings
 * live in orders.
 */
#include "game/ui_framework/ScrollViewRecycleTextNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ScrollViewRecycleTextNew);

void ScrollViewRecycleTextNew::fields(engine::FieldVisitor& v) {
    ScrollViewRecycleNew::fields(v);
    v("cellPool", cellPool);
    v("items", orders);
}

void ScrollViewRecycleTextNew::start() {
    ScrollViewRecycleNew::start();
    if (cellPool) {
        // Each slot needs a cell, so the pool's bound is raised to at least maxCellCount.
        cellPool->max = std::max(cellPool->max, maxCellCount);
        FillCellsFromPool(*cellPool);
    }
    if (!orders.empty()) {
        // Passes a copy, because Init overwrites orders before SetItems reads its argument.
        SetItems(std::vector<std::string>(orders));
    }
}

void ScrollViewRecycleTextNew::SetItems(const std::vector<std::string>& items) {
    Init(static_cast<int>(items.size()));
    orders = items;
    ResetCell();
}

void ScrollViewRecycleTextNew::RefreshUI(int slot, const std::string& item) {
    if (slot >= 0 && slot < static_cast<int>(monos.size()) && monos[static_cast<std::size_t>(slot)]) {
        monos[static_cast<std::size_t>(slot)]->setText(item);
    }
}
