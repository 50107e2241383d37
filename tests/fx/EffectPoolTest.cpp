/*
 * Runs the game's visual effects frame by frame in a bare engine: pooled particle effects, coins
 * and sparks drawn to a target, copies set on a circle, and an icon flying to its end. Effects are
 * built as children of an inactive root, which is switched on once the manager is added; a test
 * then plays them and steps the engine until the callback comes. Loops that wait for a callback
 * have a frame limit, so a missing one fails the test instead of hanging it.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/fx/CalcCircularPointNew.h"
#include "game/fx/CoinEffect.h"
#include "game/fx/EffectManager.h"
#include "game/fx/FlyHelperNew.h"
#include "game/fx/TailingAttractionEffect.h"

#include <gtest/gtest.h>

namespace {

// A one-shot particle system on a new child of `root`: emits for `duration` seconds at
// `rate` particles a second, each living `lifetime` seconds.
engine::GameObject& effectChild(engine::Engine& engine, engine::GameObject& root, const char* name,
                                float duration, float rate, float lifetime) {
    auto& child = engine.createObject(name, &root);
    auto& ps = child.addComponent<engine::ParticleSystem>();
    ps.looping = false;
    // Nothing is emitted until an effect is played, so the tests control when the time starts.
    ps.playOnAwake = false;
    ps.duration = duration;
    ps.emissionRate = rate;
    ps.startLifetime = lifetime;
    ps.startSpeed = 3;
    return child;
}

class EffectPoolTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    // A manager with one star burst and one coin burst under it.
    EffectManager& manager() {
        auto& root = engine.createObject("Effects");
        // Inactive while it is being built, so that the manager finds its children complete when
        // it wakes up.
        root.setActive(false);
        // The last star is gone about 0.2 + 0.3 = 0.5 s after the start, well within the 60
        // frames, or 1 s, that the tests step.
        effectChild(engine, root, "Star", 0.2f, 10, 0.3f).addComponent<EffectBase>().effectType =
            EffectType::BoomStar;
        // The emission rate is 0, so the 20 coins counted in the test come from the effect's own
        // burst.
        effectChild(engine, root, "Coins", 0.1f, 0, 6).addComponent<CoinEffect>();
        auto& m = root.addComponent<EffectManager>();
        root.setActive(true);
        return m;
    }

    engine::Engine engine;
};

TEST(CoinEffectTest, SpeedFactorsComeInFours) {
    struct Case {
        int emitCount;
        std::size_t factors;
    };
    // The count is rounded down to a multiple of four, with four as the least: 11 gives 8, 15
    // gives 12 and 0 gives 4. The loop over the first four factors therefore stays in range.
    for (const Case c : {Case{20, 20}, Case{8, 8}, Case{11, 8}, Case{12, 12}, Case{15, 12}, Case{16, 16},
                         Case{4, 4}, Case{0, 4}}) {
        auto f = CoinEffect::SpeedFactors(c.emitCount);
        EXPECT_EQ(f.size(), c.factors) << c.emitCount;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(f[i], 0.1f);
        }
        for (std::size_t g = 4; g < f.size(); g += 4) {
            EXPECT_EQ(f[g], f[g + 3]) << "one factor per group of four";
            EXPECT_GE(f[g], 0);
            EXPECT_LT(f[g], 1);
        }
    }
}

TEST_F(EffectPoolTest, ABusyKindClonesAndAnIdleOneIsReusedWithOneCallbackPerPlay) {
    auto& m = manager();
    EXPECT_EQ(EffectManager::Instance(), &m);
    int first = 0, second = 0, third = 0;
    m.PlayEffect(EffectType::BoomStar, glm::vec3(1, 2, 0), glm::vec3(0), [&] { ++first; });
    EXPECT_TRUE(m.CheckIsPlaying(EffectType::BoomStar));
    // The first effect is still running, so the pool has to grow to two.
    m.PlayEffect(EffectType::BoomStar, glm::vec3(0), glm::vec3(0), [&] { ++second; });
    EXPECT_EQ(m.PoolSize(EffectType::BoomStar), 2u) << "all busy: a clone";
    engine.stepFrames(60, kDt);
    EXPECT_FALSE(m.CheckIsPlaying(EffectType::BoomStar));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    auto* reused = m.GetEffect(EffectType::BoomStar);
    EXPECT_EQ(reused, m.dicType2Effect[EffectType::BoomStar][0].get()) << "the first idle one";
    m.PlayEffect(EffectType::BoomStar, glm::vec3(0), glm::vec3(0), [&] { ++third; });
    engine.stepFrames(60, kDt);
    // The first effect object plays again here; a callback left over from its earlier play would
    // raise this to 2.
    EXPECT_EQ(first, 1) << "a later play brings its own callback";
    EXPECT_EQ(third, 1);
    EXPECT_EQ(m.PoolSize(EffectType::BoomStar), 2u);
    EXPECT_EQ(m.GetEffect(EffectType::TailingAttraction), nullptr) << "no such kind here";
}

TEST_F(EffectPoolTest, CoinsBurstSlowThenReachTheTargetByTheirScreenDistance) {
    auto& m = manager();
    bool done = false;
    const glm::vec3 target(3, 2, 0);
    m.PlayEffect(EffectType::CoinBoomFly, glm::vec3(0), target, [&] { done = true; });
    auto* coins = static_cast<CoinEffect*>(m.dicType2Effect[EffectType::CoinBoomFly][0].get());
    std::vector<engine::Particle> live;
    // The coins exist right after the call, before any frame has been stepped.
    EXPECT_EQ(coins->Particle->getParticles(live), 20);
    // After 20 frames, about 0.33 s, the coins still drift; after 40, about 0.67 s, the pull has
    // begun. The switch lies somewhere between.
    engine.stepFrames(20, kDt);
    EXPECT_FALSE(coins->isAttracting);
    engine.stepFrames(20, kDt);
    EXPECT_TRUE(coins->isAttracting);
    // Stops at the callback, or after 480 frames, which is 8 s.
    for (int i = 0; i < 60 * 8 && !done; ++i) {
        engine.step(kDt);
    }
    EXPECT_TRUE(done) << "every coin arrived well before its 6 s lifetime";
    EXPECT_TRUE(coins->bHasPlayAudio);
}

TEST(CalcCircularPointTest, CopiesSitEvenlyOnTheCircleOfTheirAxis) {
    CalcCircularPointNew z(8, CalcCircularPointNew::Axis::Z, 3);
    EXPECT_NEAR(glm::length(z.CalcCenterOffset(0) - glm::vec3(3, 0, 0)), 0, 1e-5f);
    // Eight copies stand 45 degrees apart, so copy 2 is at 90 degrees, on +y. About the x axis,
    // copy 1 of 4 is also at 90 degrees and lies on +z.
    EXPECT_NEAR(glm::length(z.CalcCenterOffset(2) - glm::vec3(0, 3, 0)), 0, 1e-5f);
    CalcCircularPointNew x(4, CalcCircularPointNew::Axis::X, 2);
    EXPECT_NEAR(glm::length(x.CalcCenterOffset(1) - glm::vec3(0, 0, 2)), 0, 1e-5f);
    CalcCircularPointNew y(4, CalcCircularPointNew::Axis::Y, 2);
    EXPECT_NEAR(glm::length(y.CalcCenterOffset(0) - glm::vec3(2, 0, 0)), 0, 1e-5f);
    // A count of 0 gives no angle between copies; the expected answer is a zero offset.
    EXPECT_EQ(CalcCircularPointNew(0, CalcCircularPointNew::Axis::Z, 1).CalcCenterOffset(3), glm::vec3(0));
}

TEST(TailingAttractionTest, SparksAreDrawnIntoTheTargetAndTheEffectEnds) {
    engine::Engine engine;
    auto& root = engine.createObject("Effects");
    root.setActive(false);
    // The sparks live 20 s and the loop below stops after 10, so the callback cannot come from
    // sparks dying of age.
    effectChild(engine, root, "Trail", 0.2f, 50, 20).addComponent<TailingAttractionEffect>();
    auto& m = root.addComponent<EffectManager>();
    root.setActive(true);
    bool done = false;
    m.PlayEffect(EffectType::TailingAttraction, glm::vec3(0), glm::vec3(2, 1, 0), [&] { done = true; });
    for (int i = 0; i < 60 * 10 && !done; ++i) {
        engine.step(1.0f / 60);
    }
    EXPECT_TRUE(done) << "every spark reached the target long before its lifetime";
}

TEST(FlyHelperTest, TheIconFliesToItsEndWhileTheGameIsPausedAndBursts) {
    engine::Engine engine;
    auto& root = engine.createObject("Flight");
    root.setActive(false);
    auto& start = engine.createObject("Start", &root);
    start.transform().setLocalPosition(glm::vec3(-100, -200, 0));
    auto& icon = engine.createObject("Icon", &root);
    auto& trail = engine.createObject("Trail", &root).addComponent<engine::ParticleSystem>();
    trail.playOnAwake = false;
    auto& boom = engine.createObject("Boom", &root).addComponent<engine::ParticleSystem>();
    boom.playOnAwake = false;
    boom.startLifetime = 0.25f;
    auto& fly = root.addComponent<FlyHelperNew>();
    // Start and item are set while the root is inactive, before the helper wakes up.
    fly.start = engine::Ref<engine::GameObject>(&start);
    fly.item = engine::Ref<engine::GameObject>(&icon);
    root.setActive(true);
    // Stops scaled time, so the flight and both particle systems have to run on unscaled time to
    // pass.
    engine.time().timeScale = 0;

    fly.SelectParticle(&trail, &boom);
    fly.SetEndPos(glm::vec3(150, 300, 0));
    bool arrived = false;
    fly.Flying(0.5f, [&] { arrived = true; });
    EXPECT_TRUE(trail.isPlaying());
    // 16 frames are about 0.27 s of the 0.5 s flight, so the icon must be strictly between start
    // and end.
    engine.stepFrames(16, 1.0f / 60);
    const glm::vec3 half = icon.transform().localPosition();
    EXPECT_GT(half.x, -100) << "moving although the time scale is 0";
    EXPECT_LT(half.x, 150);
    // Now 36 frames, or 0.6 s, have passed, which is beyond the flight time.
    engine.stepFrames(20, 1.0f / 60);
    EXPECT_FALSE(icon.activeSelf()) << "hidden at the end";
    EXPECT_TRUE(boom.isPlaying());
    // Another 0.5 s outlasts the burst's particle lifetime of 0.25 s; by then the callback must
    // have come and the trail must be stopped and back at the start.
    engine.stepFrames(30, 1.0f / 60);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(trail.isPlaying());
    EXPECT_EQ(trail.transform().position(), start.transform().position());
}

} // namespace
