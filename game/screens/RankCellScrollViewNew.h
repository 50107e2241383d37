#pragma once

#include "engine/core/Ref.h"
#include "game/progression/TopRunner.h"
#include "game/screens/RankCellNew.h"
#include "game/ui_framework/ScrollViewRecycleNew.h"

#include <vector>

// The leaderboard's scrolling list of runners over a fixed ring of runner cells. The cells
// come from its pool when the template names one, else they are the cells laid under it.
class RankCellScrollViewNew : public ScrollViewRecycleNew<RankCellNew, TopRunner> {
    ENGINE_COMPONENT(RankCellScrollViewNew)

    void fields(engine::FieldVisitor& v) override;
    void start() override;

    // Shows the runners from the top.
    void SetItems(const std::vector<TopRunner>& runners);
    // The cell at `cellIndex` shows the runner; nothing for an index without a cell.
    void RefreshUI(int cellIndex, const TopRunner& runner) override;

    engine::Ref<ScrollCellPoolNew> cellPool;

private:
    void takeLaidCells();
};
