// A recycling list of 10,000 texts scrolling through a 500-unit window of 100-unit cells
// (six visible at once) with a ring of eight cells from a bounded pool: the cost of one
// frame of scrolling (the move, the recycling pass and the panels' refill) and the cells alive.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "game/ui_framework/ScrollCellPoolNew.h"
#include "game/ui_framework/ScrollViewRecycleTextNew.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 10000;
constexpr int kCellHeight = 100;
constexpr int kWindow = 500;
constexpr int kCells = 8;

struct RecyclingList {
    engine::Engine engine;
    ScrollViewRecycleTextNew* list = nullptr;
    ScrollCellPoolNew* pool = nullptr;

    RecyclingList() {
        engine::Screen::setSize(720, 1280);
        auto& root = engine.createObject("UI Root");
        root.addComponent<engine::UIRoot>();
        root.addComponent<engine::UICamera>();
        auto& o = engine.createObject("List", &root);
        o.setActive(false);
        auto& panel = o.addComponent<engine::UIPanel>();
        panel.setClipping(engine::UIClipping::SoftClip);
        panel.setBaseClipRegion({0, -kWindow / 2.0f + kCellHeight / 2.0f, 460, kWindow});
        list = &o.addComponent<ScrollViewRecycleTextNew>();
        list->movement = engine::UIScrollMovement::Vertical;
        list->maxCellCount = kCells;
        list->cellHeight = kCellHeight;
        auto& poolObject = engine.createObject("Cells", &root);
        auto& cell = engine.createObject("Cell", &poolObject);
        auto& bg = cell.addComponent<engine::UISprite>();
        bg.setSpriteName("button_blue");
        bg.setType(engine::UISpriteType::Sliced);
        bg.setDimensions(420, 86);
        auto& text = engine.createObject("Text", &cell).addComponent<engine::UILabel>();
        text.setFontSize(36);
        text.setDimensions(400, 60);
        text.setDepth(2);
        cell.setActive(false);
        pool = &poolObject.addComponent<ScrollCellPoolNew>();
        pool->origGo = engine::Ref<engine::GameObject>(&cell);
        pool->max = kCells;
        list->cellPool = engine::Ref<ScrollCellPoolNew>(pool);
        o.setActive(true);
        engine.step(1.0f / 60);
        std::vector<std::string> items;
        items.reserve(kItems);
        for (int i = 0; i < kItems; ++i) {
            items.push_back("Row " + std::to_string(i + 1));
        }
        list->SetItems(items);
        engine::UISystem::of(engine).updatePanels();
    }
    // Down the whole list and back up, about a cell every 14 frames.
    glm::vec3 step(int frame) const {
        const int span = (kItems - kWindow / kCellHeight) * kCellHeight;
        const float speed = 7;
        const int period = static_cast<int>(2.0f * static_cast<float>(span) / speed);
        const int f = frame % period;
        return {0, f < period / 2 ? speed : -speed, 0};
    }
    void count(benchmark::State& state) const {
        const double visible = list->VisibleCellCount();
        const double alive = static_cast<double>(pool->recycleItems.size());
        state.counters["cellsAlive"] = alive;
        state.counters["visibleCells"] = visible;
        state.counters["alivePerVisible"] = alive / visible;
        state.counters["lastIndex"] = list->LastIndex();
    }
};

// The move as a drag or a spring makes it, with the panels refilled as the frame draws them.
void BM_RecyclingListScrollFrame(benchmark::State& state) {
    RecyclingList s;
    auto& ui = engine::UISystem::of(s.engine);
    int frame = 0;
    for (auto _ : state) {
        s.list->moveRelative(s.step(frame++));
        ui.updatePanels();
    }
    s.count(state);
}
BENCHMARK(BM_RecyclingListScrollFrame)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the list scrolling.
void BM_RecyclingListWholeFrame(benchmark::State& state) {
    RecyclingList s;
    int frame = 0;
    for (auto _ : state) {
        s.list->moveRelative(s.step(frame++));
        s.engine.step(1.0f / 60);
    }
    s.count(state);
}
BENCHMARK(BM_RecyclingListWholeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
