// The theme materials, pickup glows, animated material effects and the reward flights.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/UIDrawCall.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "game/core/DeviceInfoNew.h"
#include "game/fx/EffectFlowLightForTexNew.h"
#include "game/fx/EffectFlowLoightForMeshNew.h"
#include "game/fx/FlyEffectNew.h"
#include "game/fx/FlyNew.h"
#include "game/fx/GlowNew.h"
#include "game/fx/HighLightController.h"
#include "game/fx/InitAssetsNew.h"
#include "game/fx/RenderQueueModifierNew.h"
#include "game/fx/ShadersNew.h"
#include "game/fx/StarShaderController.h"
#include "game/fx/SuperChestEffectNew.h"
#include "game/fx/SyncPositionHelperNew.h"

#include <gtest/gtest.h>

namespace {

constexpr float kDt = 0.125f;

class ThemeTest : public ::testing::Test {
protected:
    // The level lives in a singleton that outlasts the fixture's engine, so a test that sets Low
    // would change the tests after it. The destructor also runs when an ASSERT leaves the test
    // body early.
    ~ThemeTest() override {
        DeviceInfoNew::Instance().performanceLevel = DeviceInfoNew::PerformanceLevel::High;
    }

    InitAssetsNew& theme() {
        auto& go = engine.createObject("Theme");
        // Kept inactive while the fields are filled in, so the component wakes with its material
        // names already set. The other tests here build their objects in the same order for the
        // same reason.
        go.setActive(false);
        auto& t = go.addComponent<InitAssetsNew>();
        t.glowGold = "GlowGold";
        t.chestBox = "ChestBox";
        t.dynamicMaterials = {"CoinGold"};
        go.setActive(true);
        engine.step(kDt);
        return t;
    }
    // Hands out the shared material asset itself, so a test can compare pointers to see whether
    // the theme replaced it with a clone.
    engine::MeshRenderer& renderer(const char* material) {
        auto& r = engine.createObject(material).addComponent<engine::MeshRenderer>();
        r.setSharedMaterial(engine::Material::find(material));
        return r;
    }

    engine::Engine engine;
};

TEST_F(ThemeTest, GlowsShareOneCloneAndDynamicMaterialsGetOneCopyEach) {
    auto& t = theme();
    auto& a = renderer("GlowGold");
    auto& b = renderer("GlowGold");
    a.setSharedMaterials({engine::Material::find("GlowGold"), engine::Material::find("CoinGold")});
    b.setSharedMaterials({engine::Material::find("GlowGold"), engine::Material::find("CoinGold")});
    auto& plain = renderer("Track");
    // All three renderers go in with one call. The results differ by material: the glow is cloned
    // once and shared, the dynamic one is copied per renderer, and the unmapped one stays the
    // asset.
    t.NotifyInitMaterials({&a, &b, &plain});

    EXPECT_NE(a.sharedMaterials()[0], engine::Material::find("GlowGold")) << "the asset is not touched";
    EXPECT_EQ(a.sharedMaterials()[0], b.sharedMaterials()[0]) << "one glow clone for the scene";
    EXPECT_NE(a.sharedMaterials()[1], b.sharedMaterials()[1]);
    EXPECT_EQ(a.sharedMaterials()[1]->name, "clone_CoinGold");
    EXPECT_EQ(plain.sharedMaterial(), engine::Material::find("Track")) << "no mapping: left as it is";
    const auto& ids = ShadersNew::Instance();
    EXPECT_FLOAT_EQ(a.sharedMaterials()[0]->getFloat(ids.Falloff), 200);
    EXPECT_EQ(a.sharedMaterials()[0]->getColor(ids.MainColor), t.glowGoldColor);
    // A global shader value, unlike the falloff and colour above, which are read from the clone.
    EXPECT_FLOAT_EQ(engine::Shader::getGlobalFloat("_Factor"), 1);
}

TEST_F(ThemeTest, ChestBoxesAreCutAtTheListsEdges) {
    auto& t = theme();
    auto& chest = renderer("ChestBox");
    auto& unmapped = renderer("DemoBox");
    // The region is centred at y = 1 and is 0.5 high, so its edges lie at 1 + 0.25 = 1.25 and 1 -
    // 0.25 = 0.75. The last argument is the height of the view.
    t.SetChestBox({&chest, &unmapped}, glm::vec4(0, 1, 0, 0.5f), 2);
    const auto& ids = ShadersNew::Instance();
    for (auto* r : {&chest, &unmapped}) {
        EXPECT_FLOAT_EQ(r->sharedMaterial()->getFloat(ids.ClipUp), 1.25f);
        EXPECT_FLOAT_EQ(r->sharedMaterial()->getFloat(ids.ClipDown), 0.75f);
    }
    EXPECT_NE(chest.sharedMaterial(), engine::Material::find("ChestBox")) << "a copy per chest";
    // An unmapped renderer gets no copy, so its clip values land on the asset and are seen by
    // whatever else shares it.
    EXPECT_EQ(unmapped.sharedMaterial(), engine::Material::find("DemoBox")) << "written on the shared one";

    engine::LogCapture log;
    // Only the address is compared, to show that the second call put no further copy on the chest.
    auto* before = chest.sharedMaterial().get();
    t.SetChestBox({&chest}, glm::vec4(0, 1, 0, 0.5f), 0);
    EXPECT_EQ(chest.sharedMaterial().get(), before) << "a view without height cuts nothing";
}

TEST_F(ThemeTest, WithoutAThemeCallersGetNoneAndAnError) {
    // Opened before the lookup, since the capture has to exist when the error is logged.
    engine::LogCapture log;
    EXPECT_EQ(InitAssetsNew::Instance(), nullptr);
    EXPECT_TRUE(log.contains("Could not find ThemeAssets instance."));
}

// A glow under a parent of the given name, with a mesh and an animation.
GlowNew& glowUnder(engine::Engine& engine, const char* parentName) {
    // The parent's name matters: the glow judges by it whether it belongs to a coin.
    auto& parent = engine.createObject(parentName);
    auto& go = engine.createObject("Glow", &parent);
    go.setActive(false);
    go.addComponent<engine::Animation>().playAutomatically = false;
    go.addComponent<engine::MeshRenderer>();
    // A child whose only use is to show whether removing a glow also clears what hangs below it.
    engine.createObject("Spark", &go);
    auto& glow = go.addComponent<GlowNew>();
    go.setActive(true);
    return glow;
}

TEST_F(ThemeTest, GlowsFollowTheirPickupAndWeakDevicesLoseCoinGlows) {
    auto& glow = glowUnder(engine, "mirva_coin");
    ASSERT_TRUE(glow.meshRenderer);
    glow.SetVisible(false);
    EXPECT_FALSE(glow.meshRenderer->enabled());
    glow.SetVisible(true);
    EXPECT_TRUE(glow.meshRenderer->enabled());

    // Set before the next two glows are made. The first glow was built on the High level and keeps
    // its renderer.
    DeviceInfoNew::Instance().performanceLevel = DeviceInfoNew::PerformanceLevel::Low;
    auto& weak = glowUnder(engine, "mirva_coin");
    // Same level and same build as the coin glow; only the parent's name differs, so the name
    // alone decides the outcome.
    auto& powerUp = glowUnder(engine, "Magnet");
    engine.step(kDt);
    EXPECT_FALSE(weak.meshRenderer);
    EXPECT_EQ(weak.gameObject().getComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(weak.gameObject().childCount(), 0u);
    // The animation survives the removal, so SetVisible has to cope with a glow that has no
    // renderer left.
    ASSERT_TRUE(weak.anim);
    weak.SetVisible(true); // only the animation is left to drive
    EXPECT_TRUE(powerUp.meshRenderer) << "only coins lose their glow";
}

TEST(FlowLightTest, ASweepTakes46UpdatesThenPausesAndRestarts) {
    engine::Engine engine;
    auto& go = engine.createObject("Bar");
    go.setActive(false);
    go.addComponent<engine::MeshRenderer>().setSharedMaterial(engine::Material::find("Track"));
    auto& light = go.addComponent<EffectFlowLoightForMeshNew>();
    go.setActive(true);
    const int open = ShadersNew::Instance().IsOpenFlowLight;
    int updates = 0;
    // The bound of 100 ends the loop if the sweep never stops; the count check then fails instead
    // of the test hanging.
    while (light.mIsPlaying && updates < 100) {
        engine.step(kDt);
        ++updates;
    }
    EXPECT_EQ(updates, 46);
    // Taken once and held, so the checks after the pause read the same copy that the sweep wrote
    // to.
    auto material = light.render->sharedMaterial();
    EXPECT_FLOAT_EQ(material->getFloat(open), 0);
    ASSERT_NE(light.mCurMaterial, nullptr);
    EXPECT_NE(material, light.mCurMaterial) << "its own copy";

    engine.stepFrames(20, kDt); // 2.5 s of the 3 s pause
    EXPECT_FALSE(light.mIsPlaying);
    // 25 frames of 0.125 s make 3.125 s, the first check point past the three-second pause; at 2.5
    // s the light must still be off.
    engine.stepFrames(5, kDt);
    EXPECT_TRUE(light.mIsPlaying) << "after three seconds";
    // The playing flag comes back first; the shader switch is looked at one update later.
    engine.step(kDt);
    EXPECT_FLOAT_EQ(material->getFloat(open), 1);

    // A position in mid-sweep, so the zero below can only come from the restart.
    light.mUvAdd = 0.5f;
    light.PlayOnceAgain();
    EXPECT_FLOAT_EQ(light.mUvAdd, 0);
}

TEST(FlowLightTest, ASpriteSweepsOnItsOwnCopyOnceForEveryDraw) {
    engine::Engine engine;
    auto& ui = engine.addSystem<engine::UISystem>();
    auto& root = engine.createObject("Panel");
    root.addComponent<engine::UIPanel>();
    auto& go = engine.createObject("Banner", &root);
    go.setActive(false);
    go.addComponent<engine::UISprite>().setSpriteName("jinbi");
    auto& light = go.addComponent<EffectFlowLightForTexNew>();
    go.setActive(true);
    auto* sprite = go.getComponent<engine::UISprite>();
    ASSERT_NE(sprite->material(), nullptr);
    EXPECT_NE(sprite->material(), light.mCurMaterial) << "a copy for this sprite";
    int draws = 0;
    // A second listener on the event, which counts the draws independently of the effect.
    sprite->onRender.subscribe([&](engine::Material&) { ++draws; });
    for (int i = 0; i < 10; ++i) {
        engine.step(kDt);
        // Stepping alone does not draw the sprite. The panel update does, and each draw raises
        // onRender.
        ui.updatePanels();
    }
    EXPECT_GE(draws, 10);
    // The position is measured against the counted draws and not against the ten loop turns,
    // because the sprite may be drawn more often than that. Twelve draws, for example, must give
    // 12 * mUvSpeed.
    EXPECT_NEAR(light.mUvAdd, static_cast<float>(draws) * light.mUvSpeed, 1e-4f) << "one step per draw";
    EXPECT_FLOAT_EQ(sprite->material()->getFloat(ShadersNew::Instance().IsOpenFlowLight), 1);
}

TEST(RenderQueueModifierTest, ABackFollowerSitsTwoBelowItsWidget) {
    engine::Engine engine;
    auto& ui = engine.addSystem<engine::UISystem>();
    auto& root = engine.createObject("Panel");
    root.addComponent<engine::UIPanel>();
    auto& spriteObject = engine.createObject("Button", &root);
    auto& sprite = spriteObject.addComponent<engine::UISprite>();
    sprite.setSpriteName("jinbi");
    // A copy of the asset, so nothing done to the sprite's material reaches other users of it.
    sprite.setMaterial(std::make_shared<engine::Material>(*engine::Material::find("Track")));
    int renders = 0;
    sprite.onRender.subscribe([&](engine::Material&) { ++renders; });

    auto& model = engine.createObject("Sparkle", &spriteObject);
    model.setActive(false);
    auto& mesh = model.addComponent<engine::MeshRenderer>();
    auto& follower = model.addComponent<RenderQueueModifierNew>();
    // Type and target are both set before the model is activated, so the follower starts with a
    // widget to follow.
    follower.m_type = RenderQueueModifierNew::RenderType::BACK;
    follower.m_target = engine::Ref<engine::UIWidget>(&sprite);
    model.setActive(true);
    for (int i = 0; i < 3; ++i) {
        engine.step(kDt);
        ui.updatePanels();
    }
    ASSERT_NE(sprite.drawCall(), nullptr);
    EXPECT_EQ(sprite.drawCall()->renderQueue, engine::UIDrawCall::kFirstRenderQueue);
    EXPECT_GE(renders, 3) << "once a frame while drawn";
    // BACK means two below the widget. The widget's draw call sits at the first queue, 3000, which
    // gives 2998 for the mesh.
    EXPECT_EQ(mesh.material()->renderQueue(), 2998);
    EXPECT_EQ(follower._lastQueue, 2998);
}

TEST(SuperChestEffectTest, TheGlowEasesOnOverTwoSecondsAndResumesFromWhereItWas) {
    engine::Engine engine;
    auto& go = engine.createObject("SuperChest");
    auto& glowObject = engine.createObject("Glow", &go);
    auto& glow = glowObject.addComponent<engine::MeshRenderer>();
    // The effect rewrites the tint, so the glow gets its own copy and the asset keeps its colour.
    glow.setSharedMaterial(std::make_shared<engine::Material>(*engine::Material::find("GlowGold")));
    // The starting alpha is the full strength that the glow has to come back to at the end.
    glow.sharedMaterial()->setColor(ShadersNew::Instance().TintColor, engine::Color(1, 1, 1, 1));
    go.setActive(false);
    auto& fx = go.addComponent<SuperChestEffectNew>();
    fx.glowRenderers = {engine::Ref<engine::Renderer>(&glow)};
    go.setActive(true);
    engine.step(kDt);
    const int tint = ShadersNew::Instance().TintColor;
    // Waking alone takes the glow from alpha 1 to 0, before any start is asked for.
    EXPECT_FLOAT_EQ(glow.material()->getColor(tint).a, 0);

    fx.StartEffect();
    EXPECT_TRUE(fx.isRendering());
    engine.stepFrames(8, kDt); // one second: half-way, eased
    // A straight line would give 0.5 here as well, so this point checks the two-second length and
    // not the shape of the easing.
    EXPECT_NEAR(fx.glowFactor(), 0.5f, 1e-4f);
    EXPECT_NEAR(glow.material()->getColor(tint).a, 0.5f, 1e-3f);
    fx.StartEffect(); // already on: nothing
    // Stopping lowers the factor step by step instead of clearing it. One frame down and one frame
    // up therefore lead back to 0.5; a start from zero would stand near 0.06 of the way.
    fx.StopEffect();
    engine.step(kDt);
    fx.StartEffect();
    engine.step(kDt);
    EXPECT_NEAR(fx.glowFactor(), 0.5f, 1e-4f) << "down one step, up one step";
    // Eight frames would cover the second half; the four spare ones show that the factor stays at
    // 1 and does not run past it.
    engine.stepFrames(12, kDt);
    EXPECT_FLOAT_EQ(fx.glowFactor(), 1);
    EXPECT_FLOAT_EQ(glow.material()->getColor(tint).a, 1);
}

TEST(HighLightControllerTest, BarsSwingInOppositeDirectionsAroundTheirStart) {
    // Angles are brought into the range above -180 up to and including 180: 350 - 360 = -10, -180
    // + 360 = 180 and 540 - 360 = 180.
    EXPECT_FLOAT_EQ(HighLightController::NormalizeAngle(350), -10);
    EXPECT_FLOAT_EQ(HighLightController::NormalizeAngle(-180), 180);
    EXPECT_FLOAT_EQ(HighLightController::NormalizeAngle(540), 180);

    engine::Engine engine;
    auto& go = engine.createObject("Lights");
    go.setActive(false);
    auto& bar1 = engine.createObject("Bar1", &go);
    bar1.transform().setLocalEulerAngles(glm::vec3(0, 0, 350));
    engine.createObject("Bar2", &go);
    auto& bars = go.addComponent<HighLightController>();
    go.setActive(true);
    EXPECT_FLOAT_EQ(bars.initialAngle1, -10);
    float lowest = 0;
    float highest = -1000;
    // 40 frames are 5 s, enough for the bar to reach both ends of its swing.
    for (int i = 0; i < 40; ++i) {
        engine.step(kDt);
        // The transform may hand back -10 as 350. Without normalising, the minimum and maximum
        // would mix both forms and mean nothing.
        const float z = HighLightController::NormalizeAngle(bar1.transform().localEulerAngles().z);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        // These are offsets from each bar's own start, so they mirror each other even though the
        // two bars start at different angles.
        EXPECT_FLOAT_EQ(bars.currentAngle1, -bars.currentAngle2);
    }
    // The start angle of -10 with a swing of 10 to either side gives the ends -20 and 0.
    EXPECT_NEAR(lowest, -20, 0.01f);
    EXPECT_NEAR(highest, 0, 0.01f);
}

TEST(StarShaderControllerTest, TheCutOffBreathesBetweenHalfAndOne) {
    engine::Engine engine;
    auto& go = engine.createObject("Star");
    go.setActive(false);
    // The test keeps its own pointer to the material on the renderer, so it sees the controller's
    // writes without asking the renderer again.
    auto material = std::make_shared<engine::Material>(*engine::Material::find("Track"));
    go.addComponent<engine::MeshRenderer>().setSharedMaterial(material);
    go.addComponent<StarShaderController>();
    go.setActive(true);
    // Both start outside the expected range, so the first sample replaces them.
    float lowest = 2;
    float highest = 0;
    for (int i = 0; i < 48; ++i) {
        engine.step(kDt);
        lowest = std::min(lowest, material->getFloat("_Cutoff"));
        highest = std::max(highest, material->getFloat("_Cutoff"));
    }
    // The curve is sampled only every 0.125 s and may peak between two samples, hence the wide
    // tolerance.
    EXPECT_NEAR(lowest, 0.5f, 0.05f);
    EXPECT_NEAR(highest, 1, 0.05f);
}

// A one-shot particle system that emits only when told to.
engine::ParticleSystem& quietSystem(engine::Engine& engine, const char* name, engine::GameObject* parent) {
    auto& ps = engine.createObject(name, parent).addComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.emissionRate = 0;
    // Longer than the 7.5 s the cloud test can run at most, so its particles cannot vanish there
    // by ageing. The bundle test sets a shorter life of its own.
    ps.startLifetime = 20;
    ps.startSpeed = 4;
    return ps;
}

TEST(RewardFlightTest, TheBundleFliesOnGameTimeAndStandsStillWhilePaused) {
    engine::Engine engine;
    auto& go = engine.createObject("Bundle");
    go.setActive(false);
    auto& trail = engine.createObject("Trail", &go);
    auto& ps = quietSystem(engine, "Sparks", &go);
    ps.startLifetime = 1;
    auto& bundle = go.addComponent<FlyEffectNew>();
    bundle.particleSystems = {engine::Ref<engine::ParticleSystem>(&ps)};
    bundle.trailRenderers = {engine::Ref<engine::GameObject>(&trail)};
    go.setActive(true);
    EXPECT_FALSE(trail.activeSelf());
    int arrived = 0;
    // The callback holds a reference to the counter, which must outlive the flight. The flight
    // itself takes one second.
    bundle.Flying(glm::vec2(0, 0), glm::vec2(10, 0), 1, [&] { ++arrived; });
    EXPECT_TRUE(trail.activeSelf());
    engine::Time::setTimeScale(0);
    // 2.5 s of frames pass, more than the whole flight, so a bundle moving on unscaled time would
    // have arrived by now.
    engine.stepFrames(20, kDt);
    EXPECT_FLOAT_EQ(go.transform().position().x, 0) << "paused";
    // The scale is static state, so it has to be put back for the rest of this test and for those
    // that follow.
    engine::Time::setTimeScale(1);
    engine.stepFrames(20, kDt);
    // Exactly one call, although the frames go on for 1.5 s after the arrival.
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(go.transform().position().x, 10);
    EXPECT_FALSE(trail.activeSelf());
}

// Takes pointers, which the coroutine keeps in its own frame across suspensions; what they point
// to must live until it ends. The flag is set only once the awaited flight has finished.
engine::Routine runFlight(FlyNew* fly, bool* done) {
    co_await fly->Begain();
    *done = true;
}

TEST(RewardFlightTest, TheCloudIsPulledIntoItsTarget) {
    engine::Engine engine;
    auto& target = engine.createObject("Counter");
    target.transform().setPosition(glm::vec3(5, 5, 0));
    auto& go = engine.createObject("Cloud");
    go.setActive(false);
    auto& fly = go.addComponent<FlyNew>();
    fly.fly = engine::Ref<engine::ParticleSystem>(&quietSystem(engine, "Flying", &go));
    fly.end = engine::Ref<engine::ParticleSystem>(&quietSystem(engine, "Burst", &go));
    fly.target = engine::Ref<engine::GameObject>(&target);
    fly.count = 8;
    fly.duration = 0.5f;
    // The end burst is due half-way through the pull, so it is already playing when the flight
    // reports that it is done.
    fly.whenPlayEnd = 0.5f;
    go.setActive(true);
    bool done = false;
    fly.startRoutine(runFlight(&fly, &done));
    engine.step(kDt);
    EXPECT_EQ(fly.fly->particleCount(), 8);
    // Stops at the end of the flight or after 60 frames, so a flight that never ends fails the
    // check below instead of hanging.
    for (int i = 0; i < 60 && !done; ++i) {
        engine.step(kDt);
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(fly.end->isPlaying()) << "the end burst, past half of the pull";
    // Arrival has to remove the eight particles, since their lifetime is far from over.
    EXPECT_EQ(fly.fly->particleCount(), 0);
}

TEST(SyncPositionHelperTest, FollowsSidewaysOrDisablesItselfOnceWhenAnEndIsMissing) {
    engine::Engine engine;
    auto& from = engine.createObject("Runner");
    auto& to = engine.createObject("Shadow");
    to.transform().setPosition(glm::vec3(0, 3, 7));
    auto& sync = engine.createObject("Sync").addComponent<SyncPositionHelperNew>();
    sync.fromObject = engine::Ref<engine::GameObject>(&from);
    sync.toObject = engine::Ref<engine::GameObject>(&to);
    from.transform().setPosition(glm::vec3(4, 9, 9));
    engine.step(kDt);
    // Only x is taken from the runner; y = 3 and z = 7 are the shadow's own values from before.
    EXPECT_EQ(to.transform().position(), glm::vec3(4, 3, 7));

    engine::LogCapture log;
    auto& broken = engine.createObject("Broken").addComponent<SyncPositionHelperNew>();
    // Three frames but a single error: the helper switches itself off at the first failure, so it
    // does not log again on each frame.
    engine.stepFrames(3, kDt);
    EXPECT_FALSE(broken.enabled());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
}

} // namespace
