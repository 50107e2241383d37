// An off-screen 1280x720 frame on the software rasteriser with the effects of a city menu:
// the gradient sky, ten interface buttons sweeping their flow light and twenty glowing
// pickups.
#include "BenchOffscreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "game/fx/EffectFlowLightForTexNew.h"
#include "game/fx/FlowLightForSpriteNew.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>

namespace {

// Writes the sky into static settings, which outlive the engine; the benchmark resets them at its
// end.
void addSceneAndGlows(engine::Engine& eng) {
    engine::RenderSettings::skyMode = engine::SkyMode::Gradient;
    engine::RenderSettings::skyTop = {0.35f, 0.55f, 0.95f, 1};
    engine::RenderSettings::skyHorizon = {0.8f, 0.9f, 1, 1};
    engine::RenderSettings::skyBottom = {0.6f, 0.7f, 0.8f, 1};
    auto& camera = eng.createObject("Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 12, -20});
    camera.transform().setEulerAngles({15, 0, 0});
    camera.addComponent<engine::Camera>();
    eng.createObject("Sun").addComponent<engine::Light>();
    auto glow = engine::Material::find("GlowGold");
    for (int i = 0; i < 20; ++i) {
        auto& pickup = eng.createObject("Glow");
        // Lays the pickups out in four rows of five. The integer division picks the row before the
        // cast: i = 13 gives column 3 and row 2, so x = 3 * 6 - 12 = 6 and z = 16.
        pickup.transform().setPosition(
            {static_cast<float>(i % 5) * 6.0f - 12.0f, 4, static_cast<float>(i / 5) * 8.0f});
        auto& renderer = pickup.addComponent<engine::MeshRenderer>();
        renderer.meshName = "sphere";
        // All twenty renderers share the one material found before the loop.
        renderer.setSharedMaterial(glow);
    }
}

void addFlowLightButtons(engine::Engine& eng, bool flowLight) {
    auto& root = eng.createObject("UI Root");
    root.addComponent<engine::UIRoot>();
    engine::UISystem::of(eng);
    auto& panel = eng.createObject("Panel", &root);
    panel.addComponent<engine::UIPanel>();
    auto atlas = engine::UIAtlas::find("Main");
    for (int i = 0; i < 10; ++i) {
        auto& button = eng.createObject("Button", &panel);
        // Each button stays inactive until its atlas, sprite, size and any effects are set, so its
        // components are activated with their setup complete.
        button.setActive(false);
        // Two rows of five, centred on x = 0: i = 7 is column 2, so x = 2 * 130 - 260 = 0, and y =
        // -120 in the second row.
        button.transform().setLocalPosition(
            {static_cast<float>(i % 5) * 130.0f - 260.0f, i < 5 ? 120.0f : -120.0f, 0});
        auto& sprite = button.addComponent<engine::UISprite>();
        sprite.setAtlas(atlas);
        sprite.setSpriteName("character_orangeBtn");
        sprite.setDimensions(116, 116);
        if (flowLight) {
            button.addComponent<EffectFlowLightForTexNew>().mCurMaterialName = "FlowLight";
            button.addComponent<FlowLightForSpriteNew>();
        }
        button.setActive(true);
    }
}

void BM_OffscreenSkyFlowLightAndGlowFrame(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    engine::Engine eng;
    if (!bench::addOffscreenRender(eng, state)) {
        return;
    }
    addSceneAndGlows(eng);
    // 1: the buttons sweep their light; 2: plain buttons; 0: no buttons (to tell the shares).
    if (state.range(0) != 0) {
        // The time of run 1 less that of run 2 is the share of the sweeping light; run 2 less run
        // 0 is that of the plain buttons.
        addFlowLightButtons(eng, state.range(0) == 1);
    }
    eng.step(1.0f / 60); // the first frame compiles the shaders and uploads meshes and images
    // Waits for the first frame's drawing too, or its remainder would be counted in the first
    // timed frame.
    glFinish();
    for (auto _ : state) {
        eng.step(1.0f / 60);
        glFinish(); // count the rasterising, not just the queuing
    }
    engine::RenderSettings::reset();
}
// Each of the three arguments is run three times for at least two seconds, and only the aggregates
// over those repetitions are printed.
BENCHMARK(BM_OffscreenSkyFlowLightAndGlowFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
