#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UIScrollView.h"
#include "game/progression/AchievementCellItemNew.h"
#include "game/progression/AchievementCellNew.h"
#include "game/ui_framework/AbsRecycleNew.h"

#include <memory>
#include <vector>

// The achievement list: a fixed set of cells copied from one template by the pool base,
// stacked in a dragged column, each showing the achievement its order entry names.
class AchievementScrollViewNew : public AbsRecycleNew<AchievementCellItemNew> {
    ENGINE_COMPONENT(AchievementScrollViewNew)
    void fields(engine::FieldVisitor& v) override;

    std::unique_ptr<AchievementCellItemNew> NewRecycleItem(engine::GameObject& newGo) override {
        return std::make_unique<AchievementCellItemNew>(newGo);
    }

    void SetCell(AchievementCellNew& cell, int i);
    // Places every cell and shows in it the achievement of its order entry.
    void ResetCell();
    void RefreshUI(int cellIndex, int index);
    void ScrollToStart();

    std::vector<engine::Ref<AchievementCellNew>> monos;
    std::vector<int> orders;
    int maxCellCount = 20;
    float cellHeight = 150;
    engine::Ref<engine::UIScrollView> scrollView;
};
