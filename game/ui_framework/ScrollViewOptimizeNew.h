#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UIScrollView.h"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

class ScrollViewOptimizeBase : public engine::UIScrollView {
public:
    enum class Direction { Down = 0, Up = 1 };
    enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

    void fields(engine::FieldVisitor& v) override;

    float originPanelY = 0;
    int lastStart = -1;
    engine::Ref<engine::GameObject> panelTrans;
    int tipHeight = 110;
    std::vector<engine::Ref<engine::GameObject>> children;
    int cellWidth = 100;
    int initCount = 10;
    int cellHeight = 100;
};

// A list of rows of two heights (tip rows 0, 4 and 12 are taller): as the content scrolls
// down, the rows that left the top move below the last one, so the list stays whole with
// few row objects.
class ScrollViewOptimizeNew : public ScrollViewOptimizeBase {
    ENGINE_COMPONENT(ScrollViewOptimizeNew)
    void start() override;

    int RowHeight(int row) const { return row == 0 || row == 4 || row == 12 ? tipHeight : cellHeight; }
    void RefreshUI();

private:
    float windowBottom_ = 0;
};
