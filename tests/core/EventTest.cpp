/*
 * Pins down what callers may rely on in the event, random and log helpers. The event tests change
 * the listener list from inside a raise, the random tests check bounds and repeatable seeds, and
 * the log test reads messages back through a capture.
 */
#include "engine/core/Event.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(EventTest, ListenersMayUnsubscribeDuringARaise) {
    engine::Event<int> ev;
    std::vector<int> seen;
    // Declared ahead of the first listener, which captures it by reference and reads the real
    // handle only when the event is raised.
    engine::EventHandle second = 0;
    engine::EventHandle first = ev.subscribe([&](int v) {
        seen.push_back(v);
        ev.unsubscribe(second); // removed before its turn: not called
    });
    second = ev.subscribe([&](int v) { seen.push_back(v * 10); });
    ev.subscribe([&](int v) { seen.push_back(v * 100); });
    ev.raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 100}));
    ev.unsubscribe(first);
    ev.unsubscribe(first); // absent: nothing happens
    ev.unsubscribe(12345);
    seen.clear();
    ev.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{200}));
}

TEST(EventTest, SubscribingDuringARaiseWaitsForTheNextOne) {
    engine::Event<> ev;
    int late = 0;
    ev.subscribe([&] { ev.subscribe([&] { ++late; }); });
    ev.raise();
    EXPECT_EQ(late, 0);
    // The outer listener subscribes one more on each raise. The one from the first raise runs now,
    // the one added just now waits, so late is 1 and not 2.
    ev.raise();
    EXPECT_EQ(late, 1);
}

TEST(RandomTest, RangesAndReseeding) {
    engine::Random::seed(7);
    EXPECT_EQ(engine::Random::range(5, 5), 5) << "empty range returns the lower bound";
    EXPECT_EQ(engine::Random::range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // The int range leaves out its upper bound, giving 0, 1 or 2, while the float range may
        // return its upper bound.
        int v = engine::Random::range(0, 3);
        ASSERT_TRUE(v >= 0 && v < 3);
        float f = engine::Random::range(1.0f, 2.0f);
        ASSERT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    engine::Random::seed(42);
    int a = engine::Random::range(0, 1000000);
    engine::Random::seed(42);
    EXPECT_EQ(engine::Random::range(0, 1000000), a);
    // The span from INT32_MIN to INT32_MAX is 2^32 - 1, too large for a 32-bit int.
    EXPECT_EQ(engine::Random::range(INT32_MIN, INT32_MAX) < INT32_MAX, true) << "wide ranges do not overflow";
}

TEST(RandomTest, SeededGeneratorIsItsOwnSequence) {
    engine::SeededRandom a(12345);
    engine::SeededRandom b(12345);
    // Reseeding the shared generator must not disturb a or b. They draw in turn, so if they shared
    // state, b would get the number after a's.
    engine::Random::seed(1);
    for (int i = 0; i < 50; ++i) {
        int x = a.next(100);
        ASSERT_EQ(x, b.next(100));
        ASSERT_TRUE(x >= 0 && x < 100);
        double d = a.nextDouble();
        ASSERT_EQ(d, b.nextDouble());
        ASSERT_TRUE(d >= 0.0 && d < 1.0);
    }
    EXPECT_EQ(a.next(0), 0);
    // INT32_MIN has no positive counterpart in 32 bits, so its magnitude has to be brought down to
    // INT32_MAX.
    EXPECT_EQ(engine::SeededRandom(INT32_MIN).next(10), engine::SeededRandom(INT32_MAX).next(10))
        << "the most negative seed is folded like the .NET generator does";
}

TEST(LogTest, CaptureSeesLevels) {
    engine::LogCapture capture;
    engine::Log::warning("low fuel");
    engine::Log::error("engine fire");
    EXPECT_TRUE(capture.contains("fuel"));
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1u);
}

} // namespace
