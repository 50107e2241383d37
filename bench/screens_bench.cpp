// The screen controller: a switch between two loaded screens (the old one's exit and
// the new one's enter), a popup pushed from a loaded template and closed, the first
// load of a screen of 200 widgets, and an engine frame with the controller idle beside
// the same frame without it.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/io/Resources.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// Both the number of big templates written and the fixed iteration count of the first-load
// benchmark; the two must match for each pass to load a new name.
constexpr int kFirstLoads = 200;

// The name is pasted into the JSON without escaping, so it must hold no quotes or backslashes.
std::string plainScreen(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "UIPanel"}, {"type": "UIBaseScreenNew"}]})";
}

std::string screenOf200Widgets(const std::string& name) {
    std::string children;
    for (int i = 0; i < 200; ++i) {
        // A comma goes before every child but the first. The sprites form a grid of 10 columns and
        // 20 rows: i = 37 lands at x 420, y 120, with depth 37.
        children +=
            std::string(i ? "," : "") + R"({"name": "W)" + std::to_string(i) + R"(", "position": [)" +
            std::to_string(i % 10 * 60) + ", " + std::to_string(i / 10 * 40) +
            R"(, 0], "components": [{"type": "UISprite", "spriteName": "panel", "width": 50, "height": 30,
                    "depth": )" +
            std::to_string(i) + "}]}";
    }
    return R"({"name": ")" + name + R"(", "components": [{"type": "UIPanel"}, {"type": "UIBaseScreenNew"}],
               "children": [)" +
           children + "]}";
}

// Templates in a scratch assets folder, with the shipped atlases and fonts beside them.
struct Assets {
    std::filesystem::path dir;
    std::filesystem::path previous;
    Assets() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("runner-bench-" + std::to_string(rd()));
        // Must be read before setRoot below, as it is both the source of the copy and the root the
        // destructor puts back.
        previous = engine::Resources::root();
        std::filesystem::copy(previous, dir, std::filesystem::copy_options::recursive);
        write("Prefabs/screens/A.json", plainScreen("A"));
        write("Prefabs/screens/B.json", plainScreen("B"));
        write("Prefabs/popups/P.json", plainScreen("P"));
        for (int i = 0; i < kFirstLoads; ++i) {
            // The files differ only in their path, which is what a screen is asked for by; the
            // object inside is called Big in each.
            write("Prefabs/screens/Big" + std::to_string(i) + ".json", screenOf200Widgets("Big"));
        }
        engine::Resources::setRoot(dir);
        // Drops what was cached under the old root, so that lookups go to the scratch folder. The
        // destructor does the same after switching back.
        engine::Resources::clearCache();
    }
    ~Assets() {
        engine::Resources::setRoot(previous);
        engine::Resources::clearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::string& relative, const std::string& text) const {
        auto p = dir / relative;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on file before
        // anything reads it.
        std::ofstream(p) << text;
    }
};

struct Interface {
    engine::Engine engine;
    UIScreenControllerNew* controller = nullptr;
    // Without a controller the pointer stays null, so only the idle-frame benchmark may pass
    // false.
    explicit Interface(bool withController) {
        engine::Screen::setSize(720, 1280);
        auto& root = engine.createObject("UI Root");
        root.addComponent<engine::UIRoot>();
        root.addComponent<engine::UICamera>();
        if (withController) {
            controller = &engine.createObject("Screens", &root).addComponent<UIScreenControllerNew>();
        }
        engine.step(1.0f / 60);
    }
};

void BM_ScreenSwitch(benchmark::State& state) {
    Assets assets;
    // Declared after the assets and so destroyed first, while the scratch root is still in place.
    Interface ui(true);
    // Loads both screens before timing and ends on B, so the first timed switch, to A, is a real
    // change.
    ui.controller->SwitchScreen("A");
    ui.controller->SwitchScreen("B");
    bool toA = true;
    for (auto _ : state) {
        ui.controller->SwitchScreen(toA ? "A" : "B");
        toA = !toA;
    }
}
BENCHMARK(BM_ScreenSwitch)->Unit(benchmark::kMicrosecond);

void BM_PopupPushFromCachedTemplate(benchmark::State& state) {
    Assets assets;
    Interface ui(true);
    ui.controller->SwitchScreen("A");
    // One untimed push and close loads the template, leaving the loop with the cached one.
    ui.controller->PushPopup("P");
    ui.controller->ClosePopup();
    for (auto _ : state) {
        ui.controller->PushPopup("P");
        ui.controller->ClosePopup();
    }
}
BENCHMARK(BM_PopupPushFromCachedTemplate)->Unit(benchmark::kMicrosecond);

void BM_FirstLoadOf200Widgets(benchmark::State& state) {
    Assets assets;
    Interface ui(true);
    int next = 0;
    for (auto _ : state) {
        // With 200 iterations next runs from 0 to 199, so no name comes up twice and each switch
        // is a first load.
        ui.controller->SwitchScreen("Big" + std::to_string(next++ % kFirstLoads));
    }
}
BENCHMARK(BM_FirstLoadOf200Widgets)->Iterations(kFirstLoads)->Unit(benchmark::kMillisecond);

// Needs no scratch assets, as no screen is ever pushed. Argument 0 is the engine frame alone and 1
// adds the idle controller.
void BM_FrameWithTheControllerIdle(benchmark::State& state) {
    Interface ui(state.range(0) != 0);
    for (auto _ : state) {
        ui.engine.step(1.0f / 60);
    }
}
BENCHMARK(BM_FrameWithTheControllerIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
