/*
 * Checks a damped follower that moves a value toward its target and carries its speed from one
 * step to the next. The cases set a target, call Update with a frame time and read back value and
 * speed, against known numbers, at rest, with zero times and on vectors.
 */
#include "game/ui_framework/SmoothDampFloatNew.h"
#include "game/ui_framework/SmoothDampVector3New.h"

#include <cmath>
#include <gtest/gtest.h>

// Reference values of the critically damped step, from 0 toward 10 with smooth time 0.3.
TEST(SmoothDamp, FollowsKnownValues) {
    SmoothDampFloatNew d(0, 0.3f);
    d.target = 10;
    // Each row holds value and speed after one more 0.02 s step, so the rows stand for 0.02, 0.04
    // and 0.06 s.
    const float expected[][2] = {
        {0.0795709f, 7.7807287f}, {0.2947231f, 13.6214413f}, {0.6104145f, 17.8849247f}};
    for (const auto& e : expected) {
        d.Update(0.02f);
        EXPECT_NEAR(d.value, e[0], 1e-4f);
        EXPECT_NEAR(d.valueSpeed, e[1], 1e-3f);
    }
    SmoothDampFloatNew half(0, 0.3f);
    half.target = 10;
    for (int i = 0; i < 30; ++i) {
        half.Update(1.0f / 60);
    }
    EXPECT_NEAR(half.value, 8.4474860f, 1e-3f);
}

TEST(SmoothDamp, EdgeCases) {
    struct Case {
        const char* what;
        float value;
        float target;
        float speed;
        float smoothTime;
        float dt;
        float expectValue;
        float expectSpeed;
    };
    const Case cases[] = {
        {"at rest on the target", 5, 5, 0, 0.3f, 1.0f / 60, 5, 0},
        {"no frame time keeps the value", 0, 10, 3, 0.3f, 0, 0, 3},
        {"no frame time on the target", 5, 5, 0, 0.3f, 0, 5, 0},
    };
    for (const auto& c : cases) {
        SmoothDampFloatNew d(c.value, c.smoothTime);
        d.target = c.target;
        d.valueSpeed = c.speed;
        d.Update(c.dt);
        EXPECT_FLOAT_EQ(d.value, c.expectValue) << c.what;
        EXPECT_FLOAT_EQ(d.valueSpeed, c.expectSpeed) << c.what;
        // With no frame time, a speed worked out as distance over time would be 0 / 0.
        EXPECT_FALSE(std::isnan(d.valueSpeed)) << c.what;
    }
}

TEST(SmoothDamp, SmoothTimeZeroActsAsATenThousandthOfASecond) {
    SmoothDampFloatNew d(0, 0);
    d.target = 10;
    // One frame is about 167 times 0.0001 s, so the value has to arrive at once.
    d.Update(1.0f / 60);
    EXPECT_NEAR(d.value, 10, 1e-3f);
}

TEST(SmoothDamp, VectorSmoothsEachComponentAlike) {
    SmoothDampVector3New v(glm::vec3(0, 5, 0), 0.3f);
    v.target = glm::vec3(10, 5, -10);
    v.Update(0.02f);
    EXPECT_NEAR(v.value.x, 0.0795709f, 1e-4f);
    EXPECT_FLOAT_EQ(v.value.y, 5);
    EXPECT_NEAR(v.value.z, -0.0795709f, 1e-4f);
    const glm::vec3 before = v.value;
    // y rests on its target, so this zero step could turn its velocity into NaN.
    v.Update(0);
    EXPECT_EQ(v.value, before);
    EXPECT_FALSE(std::isnan(v.velocity.y));
}
