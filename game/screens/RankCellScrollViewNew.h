#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/TopRunner.h"

#include <vector>

class RankCellNew;

// The leaderboard's list of runner cells. The interface framework's recycling scroll view
// is not built yet: until it is, this holds the fixed cells itself and is the one place
// that view replaces (it becomes the view over RankCellNew cells and TopRunner items).
class RankCellScrollViewNew : public engine::Component {
    ENGINE_COMPONENT(RankCellScrollViewNew)

    void fields(engine::FieldVisitor& v) override;

    // The cell at `cellIndex` shows the runner; nothing for an index without a cell.
    void RefreshUI(int cellIndex, const TopRunner& runner);

    std::vector<engine::Ref<RankCellNew>> monos;
};
