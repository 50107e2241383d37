/*
 * Checks AnimationCurve by value: evaluation inside and outside the keys, wrap modes, editing of
 * keys, and the trip to JSON and back. Keys are written as time, value, in-tangent, out-tangent.
 * Evaluation is table-driven, with a few small curves sampled at many times.
 */
#include "engine/anim/AnimationCurveJson.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using engine::AnimationCurve;
using engine::WrapMode;

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// Works on its own copy, so one line can serve as the base for the looping and the ping-pong
// curve.
AnimationCurve wrapped(AnimationCurve c, WrapMode pre, WrapMode post) {
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

TEST(CurveTest, EvaluatesKnownValues) {
    // Rises by 5 per second, so an expected value is the wrapped time times 5.
    const AnimationCurve line = AnimationCurve::linear(0, 0, 2, 10);
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    // Time 9 is 4 cycles of 2 s plus 1, giving 5; -0.5 wraps to 1.5, giving 7.5.
    const AnimationCurve loop = wrapped(line, WrapMode::Loop, WrapMode::Loop);
    // Time 2.5 is on the way back at 4 - 2.5 = 1.5, giving 7.5; -0.5 mirrors to 0.5, giving 2.5.
    const AnimationCurve ping = wrapped(line, WrapMode::PingPong, WrapMode::PingPong);
    // An infinite out-tangent makes the segment a step: it stays at 1 until the next key's own
    // time.
    const AnimationCurve steps({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
    const AnimationCurve tangents({{0, 0, 0, 2}, {1, 1, 0, 0}});
    const CurveCase cases[] = {
        {"linear start", line, 0, 0},
        {"linear middle", line, 0.5f, 2.5f},
        {"linear end", line, 2, 10},
        {"clamped before", line, -3, 0},
        {"clamped after", line, 7, 10},
        {"ease quarter is smoothstep", ease, 0.25f, 3 * 0.0625f - 2 * 0.015625f},
        {"ease half", ease, 0.5f, 0.5f},
        {"ease three quarters", ease, 0.75f, 3 * 0.5625f - 2 * 0.421875f},
        {"loop after the end", loop, 2.5f, 2.5f},
        {"loop several cycles on", loop, 9.0f, 5.0f},
        {"loop before the start", loop, -0.5f, 7.5f},
        {"ping-pong coming back", ping, 2.5f, 7.5f},
        {"ping-pong second pass forward", ping, 4.5f, 2.5f},
        {"ping-pong mirrored before the start", ping, -0.5f, 2.5f},
        {"stepped key holds its value", steps, 0.9f, 1},
        {"stepped key reaches the next key", steps, 1, 5},
        // Hermite with out-tangent 2 at 0 and flat at 1: h00*0 + h10*2 + h01*1 at s = 0.5.
        {"tangents shape the segment", tangents, 0.5f, 0.125f * 2 + 0.5f},
        {"not a number gives the first key", line, std::numeric_limits<float>::quiet_NaN(), 0},
        {"infinity gives the last key", loop, std::numeric_limits<float>::infinity(), 10},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-4f) << c.what;
    }
}

TEST(CurveTest, EmptyAndSingleKeyCurves) {
    AnimationCurve empty;
    EXPECT_EQ(empty.evaluate(3), 0);
    AnimationCurve one({{1, 4, 0, 0}});
    EXPECT_EQ(one.evaluate(-10), 4);
    EXPECT_EQ(one.evaluate(10), 4);
}

TEST(CurveTest, AddedKeysKeepTimeOrder) {
    AnimationCurve c;
    // addKey returns the index where the key landed, or -1 when it is refused. The key at 0 goes
    // in front of the one at 1, so it gets index 0 as well.
    EXPECT_EQ(c.addKey(1, 10), 0);
    EXPECT_EQ(c.addKey(0, 0), 0);
    EXPECT_EQ(c.addKey(0.5f, 20), 1);
    EXPECT_EQ(c.addKey(0.5f, 30), -1) << "a second key at the same time is refused";
    EXPECT_EQ(c.addKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
    ASSERT_EQ(c.length(), 3u);
    // The refused key has not overwritten the value 20.
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 20);
    // Index 1 is the key at 0.5, which leaves those at 0 and 1.
    c.removeKey(1);
    c.removeKey(7); // out of range: ignored
    EXPECT_EQ(c.length(), 2u);
    EXPECT_NEAR(c.evaluate(0.5f), 5, 1e-4f) << "flat tangents: the midpoint of 0 and 10";
}

TEST(CurveTest, ConstructorDropsKeysWithoutATime) {
    // The key at infinity cannot be placed in time and is dropped; the other two are given in
    // reverse and come out sorted.
    AnimationCurve c({{std::numeric_limits<float>::infinity(), 9, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}});
    ASSERT_EQ(c.length(), 2u);
    EXPECT_EQ(c.keys().front().time, 0);
}

TEST(CurveTest, JsonRoundTripKeepsKeysAndWrapModes) {
    AnimationCurve c({{0, 0, 0, 1}, {1, 2, std::numeric_limits<float>::infinity(), 0}});
    c.preWrapMode = WrapMode::PingPong;
    c.postWrapMode = WrapMode::Loop;
    auto json = engine::AnimationCurveJson::toJson(c);
    // JSON has no number for infinity, so the in-tangent is written as a string and must be read
    // back as infinity.
    EXPECT_EQ(json["keys"][1][2], "inf");
    auto back = engine::AnimationCurveJson::fromJson(json);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == c);
}

TEST(CurveTest, JsonRejectsWhatIsNotACurve) {
    engine::LogCapture log;
    // In turn: keys that are not a list, a key without a value, a value that is not a number, an
    // unknown wrap mode, and a document that is not an object.
    const char* bad[] = {R"({"keys": 3})", R"({"keys": [[0]]})", R"({"keys": [[0, "a"]]})",
                         R"({"keys": [[0, 1]], "post": "Sideways"})", R"([1, 2])"};
    for (const char* text : bad) {
        EXPECT_FALSE(engine::AnimationCurveJson::fromJson(nlohmann::ordered_json::parse(text))) << text;
    }
    EXPECT_GE(log.count(engine::LogLevel::Error), 1u);
}

} // namespace
