/*
 * Checks how clips are read from JSON, how their curves are sampled and how ClipTime maps running
 * time to clip time and finds the events passed on the way. Reading is lenient: a bad part is
 * logged and dropped while the rest of the clip is kept. The timing tests call ClipTime directly
 * with plain numbers, and the last tests push both sides to values where floats overflow or
 * doubles lose precision.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipTime.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationClip;
using engine::ClipTime;
using engine::WrapMode;
using json = nlohmann::ordered_json;

TEST(ClipTest, ReadsCurvesEventsAndSettings) {
    // Keys and events are listed out of time order on purpose. A rotation key holds its time and
    // then either three Euler angles in degrees or the four parts of a quaternion.
    auto clip = AnimationClip::fromJson(json::parse(R"({
        "name": "run", "length": 2, "wrap": "Loop", "frameRate": 24,
        "curves": [
            {"path": "Body", "property": "position", "keys": [[1, 2, 0, 0], [0, 0, 0, 0]]},
            {"path": "Body/Head", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
            {"path": "", "property": "rotation", "keys": [[0, 0, 0, 0, 1]]}
        ],
        "events": [{"time": 1.5, "function": "B"}, {"time": 0.5, "function": "A", "string": "s", "float": 2, "int": 3}]
    })"),
                                        "test");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "run");
    EXPECT_FLOAT_EQ(clip->length(), 2);
    EXPECT_EQ(clip->wrapMode(), WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->frameRate(), 24);
    ASSERT_EQ(clip->curves().size(), 3u);
    // Position x runs from 0 at 0 s to 2 at 1 s, hence 0.5 at 0.25 s.
    EXPECT_FLOAT_EQ(clip->curves()[0].sample(0.25f).x, 0.5f) << "keys are put in time order";
    glm::vec4 half = clip->curves()[1].sample(0.5f);
    // Samples hold a quaternion as x, y, z, w, but the glm constructor takes w first.
    glm::quat q(half.w, half.x, half.y, half.z);
    // q and -q are the same rotation, so only the size of the dot product counts.
    EXPECT_NEAR(std::abs(glm::dot(q, engine::Transform::euler({0, 45, 0}))), 1.0f, 1e-4f)
        << "slerp of Euler keys";
    ASSERT_EQ(clip->events().size(), 2u);
    // A, at 0.5 s, comes first although B was listed before it.
    EXPECT_EQ(clip->events()[0].functionName, "A");
    EXPECT_EQ(clip->events()[0].stringParameter, "s");
    EXPECT_EQ(clip->events()[0].intParameter, 3);
}

TEST(ClipTest, LengthDefaultsToTheLastKeyOrEvent) {
    auto clip =
        AnimationClip::fromJson(json::parse(R"({"curves": [{"property": "scale", "keys": [[0.8, 1, 1, 1]]}],
                                                        "events": [{"time": 1.2, "function": "F"}]})"),
                                "Anim/Things/wave");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "wave") << "the name falls back to the resource's own name";
    // The event at 1.2 s lies after the last key at 0.8 s and so sets the length.
    EXPECT_FLOAT_EQ(clip->length(), 1.2f);
}

TEST(ClipTest, BadPartsAreLoggedAndLeftOut) {
    engine::LogCapture log;
    auto clip = AnimationClip::fromJson(json::parse(R"({
        "length": -1, "wrap": "Sometimes",
        "curves": [
            {"path": "A", "property": "colour", "keys": [[0, 1, 1, 1]]},
            {"path": "A", "property": "position", "keys": [[0, 1, 1]]},
            {"path": "A", "property": "position", "keys": [[-1, 1, 1, 1]]},
            {"path": "A", "property": "rotation", "keys": [[0, 0, 0, 0, 0]]},
            {"path": "A", "property": "position", "keys": []},
            {"path": "B", "property": "position", "keys": [[0, 1, 2, 3]]}
        ],
        "events": [{"time": "soon", "function": "F"}, {"time": 0.1}]
    })"),
                                        "bad");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->curves().size(), 1u);
    EXPECT_EQ(clip->curves()[0].path, "B");
    EXPECT_TRUE(clip->events().empty());
    EXPECT_EQ(clip->wrapMode(), WrapMode::Default);
    // One error for each bad part: the length, the wrap mode, five curves (unknown property, short
    // key, negative time, zero quaternion, no keys) and two events (time not a number, no
    // function).
    EXPECT_GE(log.count(engine::LogLevel::Error), 9u);
    // A document that is not an object has no part to keep, so it is refused whole.
    EXPECT_FALSE(AnimationClip::fromJson(json::parse("[1, 2]"), "list"));
}

TEST(ClipTest, LoadingAMissingClipIsReportedOnce) {
    engine::LogCapture log;
    // Misses are remembered, so a miss left by earlier code would swallow the error expected here.
    AnimationClip::clearCache();
    EXPECT_EQ(AnimationClip::load("Anim/NoSuchClip"), nullptr);
    // Differs only in case from the name above; a single error shows that both share one cache
    // entry.
    EXPECT_EQ(AnimationClip::load("anim/nosuchclip"), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
}

TEST(ClipTest, WrapModesMapRunningTime) {
    // The clip is 2 s long. Loop at -0.5 counts back from the end to 1.5; ping-pong has a period
    // of 4, so 3 is on the way back at 4 - 3 = 1, and 4.5 is 0.5 into the next pass.
    struct Case {
        WrapMode mode;
        double time;
        double expected;
    } cases[] = {
        {WrapMode::Once, 3, 2},         {WrapMode::ClampForever, 3, 2}, {WrapMode::Loop, 3, 1},
        {WrapMode::Loop, -0.5, 1.5},    {WrapMode::PingPong, 3, 1},     {WrapMode::PingPong, 5, 1},
        {WrapMode::PingPong, 4.5, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ClipTime::wrap(c.time, 2, c.mode), c.expected, 1e-9)
            << static_cast<int>(c.mode) << " " << c.time;
    }
    EXPECT_EQ(ClipTime::wrap(5, 0, WrapMode::Loop), 0) << "a clip of no length stays at 0";
    // Default passes the choice on to the next argument, and without a third one it ends at Once.
    EXPECT_EQ(ClipTime::resolve(WrapMode::Default, WrapMode::Default, WrapMode::Loop), WrapMode::Loop);
    EXPECT_EQ(ClipTime::resolve(WrapMode::Default, WrapMode::Default), WrapMode::Once);
}

TEST(ClipTest, EventsPassedOncePerPass) {
    std::vector<engine::AnimationEvent> events(3);
    events[0].time = 0;
    events[1].time = 0.25f;
    events[2].time = 1;
    // Expected values are indices into events, in the order passed. An event exactly at from
    // counts only with includeFrom, one exactly at to always does. From 0.9 to 1.3 the loop passes
    // the end event, then the one at 0, then 0.25 at running time 1.25, giving 2, 0, 1.
    struct Case {
        const char* what;
        WrapMode mode;
        double from, to;
        bool includeFrom;
        std::vector<std::size_t> expected;
    } cases[] = {
        {"start counts on the first step", WrapMode::Loop, 0, 0.1, true, {0}},
        {"start does not count later", WrapMode::Loop, 0, 0.1, false, {}},
        {"step over the loop boundary", WrapMode::Loop, 0.9, 1.3, false, {2, 0, 1}},
        {"two whole loops", WrapMode::Loop, 0.5, 2.5, false, {2, 0, 1, 2, 0, 1}},
        {"once stops at the end", WrapMode::Once, 0.5, 5, false, {2}},
        {"ping-pong passes 0.25 going back", WrapMode::PingPong, 0.5, 1.9, false, {2, 1}},
        {"backwards", WrapMode::Once, 0.5, 0, false, {1, 0}},
        {"no movement, no events", WrapMode::Loop, 0.25, 0.25, false, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> got;
        ClipTime::eventsPassed(events, 1, c.mode, c.from, c.to, c.includeFrom, got);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(ClipTest, HugeStepsAreCapped) {
    std::vector<engine::AnimationEvent> events(1);
    std::vector<std::size_t> got;
    // A million seconds of a 1 ms clip is a billion loops. The cap on cycles bounds the list, and
    // with one event in the clip that is about one entry per cycle.
    ClipTime::eventsPassed(events, 0.001, WrapMode::Loop, 0, 1e6, false, got);
    EXPECT_LE(got.size(), static_cast<std::size_t>(ClipTime::kMaxCyclesPerStep + 1));
}

} // namespace

namespace {

TEST(ClipTest, SamplingMatchesSlerpInAnyOrder) {
    AnimationClip clip("turn");
    // The segments differ on purpose: a turn of nearly half a circle, a turn about several axes,
    // and one of 0.01 degrees, where the plain slerp formula would divide by almost zero.
    clip.addRotationCurve("", {{0.0f, engine::Transform::euler({0, 0, 0})},
                               {1.0f, engine::Transform::euler({0, 175, 0})},
                               {1.5f, engine::Transform::euler({40, 175, 10})},
                               {2.0f, engine::Transform::euler({40, 175, 10.01f})}});
    const auto& curve = clip.curves()[0];
    // Shared by all samples below, so a position left by an earlier time must never change a later
    // result.
    engine::AnimationClip::Curve::Cursor cursor;
    // Forwards, backwards, jumps and repeats all go through the same cursor.
    for (float t : {0.1f, 0.5f, 0.99f, 1.2f, 0.3f, 1.99f, 1.75f, 1.75f, 0.0f, 2.5f, 0.6f}) {
        glm::vec4 got = engine::toVec4(curve.sample4(t, cursor));
        glm::vec4 fresh = curve.sample(t);
        EXPECT_NEAR(glm::length(got - fresh), 0, 1e-6f) << t;
        // Picks the segment by the key times 0, 1, 1.5 and 2. At 2.5 it is the last one, and the
        // clamp below holds s at 1, the final key.
        std::size_t i = t < 1 ? 0 : (t < 1.5f ? 1 : 2);
        const auto& a = curve.values[i];
        const auto& b = curve.values[std::min<std::size_t>(i + 1, 3)];
        float s =
            std::clamp((t - curve.times[i]) / (curve.times[std::min<std::size_t>(i + 1, 3)] - curve.times[i]),
                       0.0f, 1.0f);
        glm::quat want = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), s);
        EXPECT_NEAR(std::abs(glm::dot(glm::quat(got.w, got.x, got.y, got.z), want)), 1, 1e-5f) << t;
        EXPECT_NEAR(glm::length(got), 1, 1e-5f) << t;
    }
}

} // namespace

namespace {

TEST(ClipTest, NumbersBeyondTheFloatRangeAreHeldInside) {
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    auto clip = AnimationClip::fromJson(json::parse(R"({"length": 1e300,
        "curves": [{"path": "", "property": "position", "keys": [[0, 1e300, -1e300, 0]]}]})"),
                                        "big");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(std::isfinite(clip->length()));
    EXPECT_TRUE(std::isfinite(clip->curves()[0].values[0].x));
    EXPECT_EQ(ClipTime::narrow(std::nan("")), 0);
}

TEST(ClipTest, EventsFarAlongTheTimelineStillEnd) {
    std::vector<engine::AnimationEvent> events(1);
    std::vector<std::size_t> got;
    // Near 1e20 neighbouring doubles are 16384 apart, so adding one cycle of 1 s changes nothing.
    // A loop that walks by adding cycles would never reach its end.
    ClipTime::eventsPassed(events, 1, WrapMode::Loop, 1e20, 1e20 + 1e6, false, got);
    EXPECT_LE(got.size(), static_cast<std::size_t>(ClipTime::kMaxCyclesPerStep + 1));
}

} // namespace
