// A menu-sized screen: five panels of 52 sprites and 8 labels each (300 widgets, 40
// labels), measured when everything refills, when one label changes, and when nothing does.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The lists hold plain pointers to components made through the engine, so they may be used only
// while it lives and those objects exist. The fixture is rebuilt for each benchmark function,
// outside its timed loop.
struct Screen300 {
    engine::Engine engine;
    std::vector<engine::UILabel*> labels;
    std::vector<engine::UIWidget*> widgets;

    Screen300() {
        engine::Screen::setSize(720, 1280);
        auto& root = engine.createObject("UI Root");
        root.addComponent<engine::UIRoot>();
        root.addComponent<engine::UICamera>();
        const char* names[] = {"button_blue", "jinbi", "diamond", "panel", "star", "bar_fill"};
        for (int p = 0; p < 5; ++p) {
            auto& po = engine.createObject("Panel" + std::to_string(p), &root);
            auto& panel = po.addComponent<engine::UIPanel>();
            panel.setDepth(p);
            if (p == 2) {
                panel.setClipping(engine::UIClipping::SoftClip);
                panel.setBaseClipRegion({0, 0, 700, 1200});
            }
            for (int i = 0; i < 52; ++i) {
                auto& o = engine.createObject("S", &po);
                // Rows of eight, by integer division: sprite 51 is column 3, row 6, which gives x
                // = 240 - 280 = -40 and y = 540 - 500 = 40.
                o.transform().setLocalPosition({(i % 8) * 80.0f - 280, (i / 8) * 90.0f - 500, 0});
                auto& s = o.addComponent<engine::UISprite>();
                s.setSpriteName(names[i % 6]);
                // Multiples of three meet the six names at indices 0 and 3, so the sliced sprites
                // are always "button_blue" and "panel", 18 of the 52.
                s.setType(i % 3 == 0 ? engine::UISpriteType::Sliced : engine::UISpriteType::Simple);
                s.setDimensions(70, 60);
                s.setDepth(i);
                widgets.push_back(&s);
            }
            for (int i = 0; i < 8; ++i) {
                auto& o = engine.createObject("L", &po);
                o.transform().setLocalPosition({-300, 560 - i * 40.0f, 0});
                auto& l = o.addComponent<engine::UILabel>();
                l.setFontSize(24);
                l.setDimensions(600, 36);
                l.setText("[ffd84a]Coins[-] 12345  Score x" + std::to_string(i + 2));
                l.setEffectStyle(i % 2 ? engine::UIEffect::Outline : engine::UIEffect::None);
                // Starts at 100 to stay above the sprites, whose depths end at 51.
                l.setDepth(100 + i);
                labels.push_back(&l);
                widgets.push_back(&l);
            }
        }
        // The first frame runs here, so its one-time work stays out of the measurements.
        engine.step(1.0f / 60);
    }
    engine::UISystem& ui() { return engine::UISystem::of(engine); }
};

void report(benchmark::State& state, Screen300& s) {
    state.counters["drawCalls"] = static_cast<double>(s.ui().drawList().size());
    state.counters["widgets"] = static_cast<double>(s.widgets.size());
}

void BM_EverythingRefills(benchmark::State& state) {
    Screen300 s;
    for (auto _ : state) {
        for (auto* w : s.widgets) {
            w->markAsChanged();
        }
        s.ui().updatePanels();
    }
    report(state, s);
}
BENCHMARK(BM_EverythingRefills)->Unit(benchmark::kMicrosecond);

void BM_OneLabelChanges(benchmark::State& state) {
    Screen300 s;
    int n = 0;
    for (auto _ : state) {
        // Index 7 is the last label of the first panel, one with an outline. The number rises on
        // each pass, so the text always differs from the previous one and the change is real.
        // Building the string is part of the measured time.
        s.labels[7]->setText("Score " + std::to_string(++n));
        s.ui().updatePanels();
    }
    report(state, s);
}
BENCHMARK(BM_OneLabelChanges)->Unit(benchmark::kMicrosecond);

void BM_ScrollMovesAPanel(benchmark::State& state) {
    Screen300 s;
    // Index 2 matches the soft-clipped panel both in creation order and in depth.
    auto* panel = s.ui().panels()[2];
    float y = 0;
    for (auto _ : state) {
        y += 1;
        panel->transform().setLocalPosition({0, y, 0});
        // The offset cancels the move, so the clip window stays put while the content slides: at y
        // = 5 the panel is 5 up and its window 5 down within it.
        panel->setClipOffset({0, -y});
        s.ui().updatePanels();
    }
    report(state, s);
}
BENCHMARK(BM_ScrollMovesAPanel)->Unit(benchmark::kMicrosecond);

void BM_NothingChanged(benchmark::State& state) {
    Screen300 s;
    for (auto _ : state) {
        s.ui().updatePanels();
    }
    report(state, s);
}
BENCHMARK(BM_NothingChanged)->Unit(benchmark::kMicrosecond);

void BM_NothingChangedWholeFrame(benchmark::State& state) {
    Screen300 s;
    for (auto _ : state) {
        // Set against BM_NothingChanged, the difference is what the rest of an engine frame costs.
        s.engine.step(1.0f / 60);
    }
    report(state, s);
}
BENCHMARK(BM_NothingChangedWholeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
