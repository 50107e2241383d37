/*
 * Checks observable values, an object pool, tweens and delayed calls by recording what their
 * callbacks receive. The timer tests share a fixture whose engine advances only when stepped, so
 * the test decides how much time passes. Tweens are started on a host component, while delayed
 * calls go through a host of their own.
 */
#include "engine/core/Engine.h"
#include "game/core/CoroutineCNew.h"
#include "game/core/DelayInvokeNew.h"
#include "game/core/ObjectPool.h"
#include "game/core/VariableBoolNew.h"
#include "game/core/VariableNew.h"
#include "game/core/myTweenNew.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(VariableTest, RaisesOnlyOnRealChanges) {
    VariableNew<bool> v(false);
    std::vector<bool> seen;
    v.OnChange.subscribe([&](bool b) { seen.push_back(b); });
    v = false;
    v = true;
    v = true;
    // Notifying by hand raises the current value without a change, which accounts for the second
    // true.
    v.NotifyOnChange();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));

    VariableBoolNew held;
    std::vector<bool> heard;
    held.OnChange.subscribe([&](bool b) { heard.push_back(b); });
    int holder = 0;
    held.Clear();
    held.Add(&holder);
    // A holder counts once however often it is added: this call raises nothing, and a single
    // Remove turns the value false.
    held.Add(&holder);
    held.Remove(&holder);
    EXPECT_FALSE(held.Value());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(ObjectPoolTest, GrowsOnDemandAndIgnoresMissingItems) {
    int gets = 0;
    ObjectPool<std::shared_ptr<int>> pool(0, {}, [&](std::shared_ptr<int>&) { ++gets; });
    ObjectPool<int> ints(3);
    EXPECT_EQ(ints.CountAvailable(), 3);
    // The fourth Get finds the pool empty and is still served, leaving the count at 0 rather than
    // below.
    for (int i = 0; i < 4; ++i) {
        ints.Get();
    }
    EXPECT_EQ(ints.CountAvailable(), 0);
    pool.Release(nullptr);
    EXPECT_EQ(pool.CountAvailable(), 0);
    pool.Release(std::make_shared<int>(7));
    EXPECT_EQ(*pool.Get(), 7);
    EXPECT_EQ(gets, 1);
}

class TimerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Component& host() { return CoroutineCNew::Instance(); }
};

TEST_F(TimerTest, TweenReportsStartFirstAndEndLast) {
    std::vector<float> values;
    host().startRoutine(myTweenNew::To(0.5f, 10, 20, [&](float v) { values.push_back(v); }));
    // 40 frames of 1/60 s last about 0.67 s, enough for the 0.5 s tween to finish.
    engine.stepFrames(40, 1.0f / 60);
    ASSERT_GE(values.size(), 30u);
    EXPECT_FLOAT_EQ(values.front(), 10);
    EXPECT_FLOAT_EQ(values.back(), 20);
    for (std::size_t i = 1; i < values.size(); ++i) {
        ASSERT_GE(values[i], values[i - 1]);
    }
}

TEST_F(TimerTest, ScaledTweenHoldsUnderZeroTimeScaleButRealtimeFinishes) {
    engine::Time::setTimeScale(0);
    float scaled = -1;
    float real = -1;
    host().startRoutine(myTweenNew::To(0.5f, 0, 1, [&](float v) { scaled = v; }));
    host().startRoutine(myTweenNew::RealtimeTo(0.5f, 0, 1, [&](float v) { real = v; }));
    engine.stepFrames(60, 1.0f / 60);
    // The start value 0 was reported, replacing the -1, and then held for all 60 frames.
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(real, 1);
}

TEST_F(TimerTest, DelayDoRunsAtOnceOnlyForZeroRealDelay) {
    int now = 0;
    int later = 0;
    DelayInvokeNew::delayDo([&] { ++now; }, 0, true);
    EXPECT_EQ(now, 1) << "a zero real-time delay runs within delayDo";
    DelayInvokeNew::delayDo([&] { ++later; }, 0, false);
    EXPECT_EQ(later, 0);
    engine.step(0.016f);
    EXPECT_EQ(later, 1);
    auto id = DelayInvokeNew::delayDo([&] { ++later; }, 1, false);
    DelayInvokeNew::stopCoroutine(id);
    // 100 frames make 1.6 s, well past the 1 s delay, so only the stop keeps the count at 1.
    engine.stepFrames(100, 0.016f);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(DelayInvokeNew::host().enabled()) << "the host disables itself; its routines still run";
}

} // namespace
