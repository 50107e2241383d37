#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "game/ui_framework/ArrayAdapterNew.h"
#include "game/ui_framework/ScrollCellPoolNew.h"
#include "game/ui_framework/ScrollViewRecycleTextNew.h"

#include <gtest/gtest.h>

namespace {

// A list window 300 units high with 100-unit cells: 3 visible, 5 cells in the ring.
struct RecycleScrollTest : ScreenFixture {
    ScrollViewRecycleTextNew& makeList(int items, int cellCount = 5) {
        auto& o = engine.createObject("List", root);
        o.setActive(false);
        auto& panel = o.addComponent<engine::UIPanel>();
        panel.setClipping(engine::UIClipping::SoftClip);
        panel.setBaseClipRegion({0, -150, 400, 300});
        auto& list = o.addComponent<ScrollViewRecycleTextNew>();
        list.movement = engine::UIScrollMovement::Vertical;
        list.maxCellCount = cellCount;
        list.maxCount = 0;
        list.cellHeight = 100;
        auto& poolObject = engine.createObject("Pool", root);
        auto& cell = engine.createObject("Cell", &poolObject);
        cell.addComponent<engine::UILabel>();
        cell.setActive(false);
        pool = &poolObject.addComponent<ScrollCellPoolNew>();
        pool->origGo = engine::Ref<engine::GameObject>(&cell);
        pool->max = cellCount;
        list.cellPool = engine::Ref<ScrollCellPoolNew>(pool);
        o.setActive(true);
        engine.step(kDt);
        std::vector<std::string> texts;
        for (int i = 0; i < items; ++i) {
            texts.push_back("item " + std::to_string(i));
        }
        list.SetItems(texts);
        return list;
    }
    static std::string shown(ScrollViewRecycleTextNew& list, int slot) {
        return list.monos[static_cast<std::size_t>(slot)]->text();
    }
    static float cellY(ScrollViewRecycleTextNew& list, int slot) {
        return list.cells[static_cast<std::size_t>(slot)]->transform().localPosition().y;
    }
    ScrollCellPoolNew* pool = nullptr;
};

TEST_F(RecycleScrollTest, TheRingShowsTheItemsOfTheWindowWithAFixedSetOfCells) {
    auto& list = makeList(10000);
    ASSERT_EQ(list.MaxCellCount(), 5);
    EXPECT_EQ(list.VisibleCellCount(), 4) << "a 300-unit window shows parts of four 100-unit cells";
    EXPECT_EQ(pool->recycleItems.size(), 5u) << "cells come from the bounded pool";
    EXPECT_EQ(list.cells[0]->name(), "000");
    EXPECT_EQ(list.cells[4]->name(), "004");
    EXPECT_EQ(shown(list, 0), "item 0");
    EXPECT_FLOAT_EQ(cellY(list, 0), 50);
    EXPECT_FLOAT_EQ(cellY(list, 1), -50);

    // Half a cell: nothing moves; a whole cell: slot 0 goes below the last and shows item 5.
    list.MoveRelative({0, 50, 0}, false);
    EXPECT_EQ(list.LastIndex(), 0);
    list.MoveRelative({0, 60, 0}, false);
    EXPECT_EQ(list.LastIndex(), 1);
    EXPECT_EQ(shown(list, 0), "item 5");
    EXPECT_FLOAT_EQ(cellY(list, 0), 100 * (0.5f - 5));
    EXPECT_EQ(shown(list, 1), "item 1");
    // Two moves inside the same cell run one pass only.
    list.monos[1]->setText("untouched");
    list.MoveRelative({0, 20, 0}, false);
    EXPECT_EQ(shown(list, 1), "untouched");

    // Far down the list, still five cells.
    list.MoveRelative({0, 100.0f * 9990, 0}, false);
    EXPECT_EQ(list.LastIndex(), 9991);
    EXPECT_EQ(shown(list, 9991 % 5), "item 9991");
    // Near the end the slots past the last item are parked below the list.
    list.MoveRelative({0, 100.0f * 5, 0}, false);
    const float parking = 100 * (0.5f - 10000);
    int parked = 0;
    for (int k = 0; k < 5; ++k) {
        parked += cellY(list, k) == parking ? 1 : 0;
    }
    EXPECT_EQ(parked, 1) << "position 9996 + 4 is past the last item";
    EXPECT_EQ(pool->recycleItems.size(), 5u);
}

TEST_F(RecycleScrollTest, MovesAboveTheStartAndShortListsLeaveCellsAlone) {
    auto& list = makeList(3);
    // Fewer items than slots: the extra slots are parked at the first pass and by ResetCell.
    EXPECT_FLOAT_EQ(cellY(list, 4), 100 * (0.5f - 3));
    list.MoveRelative({0, -150, 0}, false); // more than a cell above the start: n negative
    EXPECT_EQ(list.LastIndex(), 0);
    EXPECT_EQ(shown(list, 0), "item 0");
    // The content box covers exactly the three cells.
    engine::UIBounds b = list.bounds();
    EXPECT_FLOAT_EQ(b.max.y, 100);
    EXPECT_FLOAT_EQ(b.min.y, -200);
    EXPECT_FLOAT_EQ(b.size().x, 100);
    // Items replaced without Init: only those that exist are shown, the rest parked.
    list.orders = {"only"};
    list.ResetCell();
    EXPECT_EQ(shown(list, 0), "only");
    EXPECT_FLOAT_EQ(cellY(list, 1), 100 * (0.5f - 3));
}

TEST_F(RecycleScrollTest, MoreCellsThanTwiceTheWindowAreNamed) {
    engine::LogCapture log;
    makeList(100, 9);
    EXPECT_TRUE(log.contains("9 cells for a window of 4"));
}

TEST_F(RecycleScrollTest, DraggingAndSpringsRunThroughTheRecyclingMove) {
    auto& list = makeList(50);
    list.moveRelative({0, 250, 0}); // what a drag step or a spring calls
    EXPECT_EQ(list.LastIndex(), 2);
    EXPECT_EQ(shown(list, 2 % 5), "item 2");
}

TEST_F(RecycleScrollTest, WarmUpFillsThePoolFourAFrame) {
    auto& source = engine.createObject("Source", root);
    auto& warm = engine.createObject("Pool", root).addComponent<ScrollCellPoolNew>();
    warm.origGo = engine::Ref<engine::GameObject>(&source);
    warm.max = 6;
    warm.WarmUp();
    EXPECT_EQ(warm.recycleItems.size(), 4u);
    engine.step(kDt);
    EXPECT_EQ(warm.recycleItems.size(), 8u) << "up to three past max, four at a time";
    engine.step(kDt);
    EXPECT_EQ(warm.recycleItems.size(), 8u);
    warm.WarmUp(); // already full
    EXPECT_EQ(warm.recycleItems.size(), 8u);
    auto& empty = engine.createObject("Empty", root).addComponent<ScrollCellPoolNew>();
    empty.origGo = engine::Ref<engine::GameObject>();
    empty.WarmUp();
    EXPECT_TRUE(empty.recycleItems.empty());
}

TEST(ArrayAdapterTest, WrapsTheCallersListAndIgnoresBadIndices) {
    std::vector<int> items{1, 2, 3};
    ArrayAdapterNew<int> adapter(items);
    adapter.AddItem(4);
    adapter.Insert(0, 0);
    adapter.RemoveItem(2);
    adapter.RemoveItemAt(99);
    adapter.Insert(-1, 7);
    EXPECT_EQ(items, (std::vector<int>{0, 1, 3, 4}));
    adapter.AddMany(items);
    EXPECT_EQ(adapter.GetCount(), 8);
    EXPECT_EQ(adapter.GetItem(2), 3);
    EXPECT_EQ(adapter.GetItem(-1), 0);
    adapter.Clear();
    EXPECT_TRUE(items.empty());
    adapter.RemoveItemAt(0);
}

} // namespace
