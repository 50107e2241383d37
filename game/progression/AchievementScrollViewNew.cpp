/*
 * Lays out the list's rows and fills them. monos holds the cell of each row and orders the
 * achievement for it, matched by position. Cells are registered through SetCell, the owner then
 * fills orders, and ResetCell applies them.
 */
#include "game/progression/AchievementScrollViewNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(AchievementScrollViewNew);

void AchievementScrollViewNew::fields(engine::FieldVisitor& v) {
    v("maxCellCount", maxCellCount);
    v("cellHeight", cellHeight);
    v("scrollView", scrollView);
}

void AchievementScrollViewNew::SetCell(AchievementCellNew& cell, int i) {
    if (i < 0) {
        return;
    }
    // Skipped rows are left as empty references, which ResetCell passes over.
    if (static_cast<std::size_t>(i) >= monos.size()) {
        monos.resize(static_cast<std::size_t>(i) + 1);
    }
    monos[static_cast<std::size_t>(i)] = engine::Ref<AchievementCellNew>(&cell);
    // Rows run downwards from 0: at a height of 150, row 2 sits at -300.
    cell.transform().setLocalPosition(glm::vec3(0, -cellHeight * static_cast<float>(i), 0));
}

void AchievementScrollViewNew::ResetCell() {
    for (std::size_t i = 0; i < monos.size(); ++i) {
        AchievementCellNew* cell = monos[i].get();
        if (!cell) {
            continue;
        }
        cell->transform().setLocalPosition(glm::vec3(0, -cellHeight * static_cast<float>(i), 0));
        // With 20 cells and 12 orders, rows 12 to 19 are hidden.
        const bool used = i < orders.size();
        cell->gameObject().setActive(used);
        if (used) {
            RefreshUI(static_cast<int>(i), orders[i]);
        }
    }
    if (scrollView) {
        scrollView->invalidateBounds();
    }
}

void AchievementScrollViewNew::RefreshUI(int cellIndex, int index) {
    if (cellIndex >= 0 && static_cast<std::size_t>(cellIndex) < monos.size() && monos[cellIndex]) {
        monos[static_cast<std::size_t>(cellIndex)]->RefreshUI(index);
    }
}

void AchievementScrollViewNew::ScrollToStart() {
    if (scrollView) {
        scrollView->resetPosition();
    }
}
