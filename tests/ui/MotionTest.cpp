/*
 * Runs tweens, springs, layouts and toggles and checks where objects end up. A frame is a sixtieth
 * of a second, so frame counts stand for durations: 30 frames are half a second. For tweens and
 * springs, begin() attaches a motion to an object and returns it for further settings, which are
 * made before the next step; finish callbacks are counted to show that they run once. Layout tests
 * compare child positions with cells worked out by hand.
 */
#include "UiFixture.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIEasing.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIToggle.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using MotionTest = UiFixture;

TEST_F(MotionTest, TweenTakesItsDurationAndCallsOneShotCallbacksOnce) {
    auto& o = engine.createObject("Box", root);
    auto& t = TweenPosition::begin(o, 0.5f, {100, 0, 0});
    t.ignoreTimeScale = false;
    int finished = 0;
    t.addOnFinished([&] { ++finished; });
    engine.stepFrames(15, kDt); // a quarter of a second
    // Half of the 0.5-second duration has passed, so the box is half of the way to 100.
    EXPECT_NEAR(o.transform().localPosition().x, 50, 0.01);
    engine.stepFrames(15, kDt);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t.enabled());
    // Runs back from the end to the start value; 40 frames are more than the 30 it needs.
    t.playReverse();
    engine.stepFrames(40, kDt);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0);
    EXPECT_EQ(finished, 1) << "one-shot callbacks are forgotten after they ran";
}

TEST_F(MotionTest, TimeScaleStopsScaledTweensButNotUnscaledOnes) {
    auto& a = engine.createObject("A", root);
    auto& b = engine.createObject("B", root);
    auto& scaled = TweenScale::begin(a, 1, {2, 2, 2});
    scaled.ignoreTimeScale = false;
    auto& unscaled = TweenScale::begin(b, 1, {2, 2, 2});
    unscaled.ignoreTimeScale = true;
    bool done = false;
    unscaled.addOnFinished([&] { done = true; });
    engine.time().timeScale = 0;
    // Just over the one-second duration. Time scale 0 holds the scaled tween at its start, while
    // the other one runs to its end.
    engine.stepFrames(61, kDt);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 2);
    EXPECT_TRUE(done);
}

TEST_F(MotionTest, DelayPingPongAndReuseOfATweenOfTheSameKind) {
    auto& o = engine.createObject("Box", root);
    auto& t = TweenPosition::begin(o, 1, {60, 0, 0});
    t.delay = 0.5f;
    engine.stepFrames(30, kDt);
    EXPECT_NEAR(o.transform().localPosition().x, 0, 0.5) << "still waiting";
    // The 30 frames after the delay are half of the one-second move: 30 of 60 units.
    engine.stepFrames(30, kDt);
    EXPECT_NEAR(o.transform().localPosition().x, 30, 0.5);
    // A second begin() of the same kind takes over the existing component, so both references name
    // one object and no two tweens fight over the position.
    auto& again = TweenPosition::begin(o, 1, {0, 60, 0});
    EXPECT_EQ(&again, &t);
    EXPECT_EQ(o.getComponents<TweenPosition>().size(), 1u);
    EXPECT_EQ(again.from, o.transform().localPosition()) << "starts from where the object is";

    auto& fade = engine.createObject("Fade", root);
    fade.addComponent<UIWidget>();
    auto& alpha = TweenAlpha::begin(fade, 0.5f, 0);
    alpha.style = UITweenStyle::PingPong;
    // Half a second takes alpha from 1 to 0, and the remaining quarter brings it back to 0.5.
    engine.stepFrames(45, kDt); // 0.75 s: back half-way
    EXPECT_NEAR(fade.getComponent<UIWidget>()->alpha(), 0.5f, 0.02f);
    EXPECT_TRUE(alpha.enabled()) << "ping-pong never finishes";
}

TEST(EasingTest, CurvesKeepTheirEnds) {
    for (int m = 0; m <= 5; ++m) {
        auto method = static_cast<UIEaseMethod>(m);
        EXPECT_NEAR(UIEasing::evaluate(method, 0), 0, 1e-5) << m;
        EXPECT_NEAR(UIEasing::evaluate(method, 1), 1, 1e-5) << m;
    }
    // The curves share their ends, so only the middle tells these two apart: easing in lags,
    // easing out leads.
    EXPECT_LT(UIEasing::evaluate(UIEaseMethod::EaseIn, 0.5f), 0.5f);
    EXPECT_GT(UIEasing::evaluate(UIEaseMethod::EaseOut, 0.5f), 0.5f);
}

TEST_F(MotionTest, SpringPanelArrivesInUnscaledTimeAndCallsBackOnce) {
    auto& view = panel("View", 0);
    auto& clip = *view.getComponent<UIPanel>();
    clip.setClipping(UIClipping::SoftClip);
    int arrived = 0;
    auto& sp = SpringPanel::begin(view, {-200, 0, 0}, 8);
    sp.onFinished = [&] { ++arrived; };
    engine.time().timeScale = 0;
    engine.stepFrames(30, kDt);
    float half = view.transform().localPosition().x;
    // Time scale is 0, yet half a second covers over three quarters of the 200 units, so the
    // spring does not depend on it.
    EXPECT_LT(half, -150.0f);
    EXPECT_NEAR(clip.clipOffset().x, -half, 0.01) << "what shows stays in place";
    engine.stepFrames(300, kDt);
    // The comparison is with the target itself: the spring must land on it, not just come near.
    EXPECT_FLOAT_EQ(view.transform().localPosition().x, -200);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(sp.enabled());

    auto& o = engine.createObject("Moving", root);
    int done = 0;
    auto& pos = SpringPosition::begin(o, {0, 50, 0}, 10);
    pos.onFinished = [&] { ++done; };
    engine.time().timeScale = 1;
    engine.stepFrames(300, kDt);
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(0, 50, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(MotionTest, GridRepositionsActiveChildrenInCells) {
    auto& g = engine.createObject("Grid", root);
    auto& grid = g.addComponent<UIGrid>();
    grid.cellWidth = 100;
    grid.cellHeight = 50;
    grid.maxPerLine = 2;
    std::vector<GameObject*> kids;
    for (const char* name : {"c", "a", "hidden", "b"}) {
        kids.push_back(&engine.createObject(name, &g));
    }
    kids[2]->setActive(false);
    engine.step(kDt); // positions at start
    EXPECT_EQ(kids[0]->transform().localPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(kids[1]->transform().localPosition(), glm::vec3(100, 0, 0));
    // The inactive child takes no cell, so b is third: with two per line it opens the second line,
    // 50 lower.
    EXPECT_EQ(kids[3]->transform().localPosition(), glm::vec3(0, -50, 0));
    grid.sorting = UIGridSorting::Alphabetic;
    grid.arrangement = UIGridArrangement::Vertical;
    // Uncentred, a would be at (0, 0), b at (0, -50) and c at (100, 0); centring that block shifts
    // it by (-50, 25).
    grid.pivot = UIPivot::Center;
    grid.repositionNow = true;
    engine.step(kDt);
    // a, b down the first column, c at the top of the second; the block centred
    EXPECT_EQ(kids[1]->transform().localPosition(), glm::vec3(-50, 25, 0));
    EXPECT_EQ(kids[3]->transform().localPosition(), glm::vec3(-50, -25, 0));
    EXPECT_EQ(kids[0]->transform().localPosition(), glm::vec3(50, 25, 0));
}

TEST_F(MotionTest, TableSizesCellsToTheirContents) {
    auto& p = panel("P", 0);
    auto& t = engine.createObject("Table", &p);
    auto& table = t.addComponent<UITable>();
    table.columns = 2;
    table.padding = {5, 5};
    glm::ivec2 sizes[] = {{40, 20}, {60, 30}, {50, 10}};
    std::vector<GameObject*> kids;
    for (auto s : sizes) {
        auto& k = engine.createObject("k", &t);
        k.addComponent<UIWidget>().setDimensions(s.x, s.y);
        kids.push_back(&k);
    }
    table.reposition();
    // centred widgets: the cell's top-left is at (x + 5, -(y + 5))
    EXPECT_EQ(kids[0]->transform().localPosition(), glm::vec3(25, -15, 0));
    // The first column is as wide as its widest child plus padding, 50 + 10 = 60; the first row is
    // 30 + 10 = 40 high, which is where the third child's row begins.
    EXPECT_EQ(kids[1]->transform().localPosition(), glm::vec3(60 + 5 + 30, -20, 0));
    EXPECT_EQ(kids[2]->transform().localPosition(), glm::vec3(30, -(40 + 5 + 5), 0));
}

TEST_F(MotionTest, TogglesOfAGroupKeepOneOn) {
    auto& p = panel("P", 0);
    auto& a = button("A", p, {-100, 0}, 0).addComponent<UIToggle>();
    auto& b = button("B", p, {100, 0}, 0).addComponent<UIToggle>();
    a.group = b.group = 3;
    a.startsActive = true;
    std::vector<bool> changes;
    b.onChange.subscribe([&](bool on) { changes.push_back(on); });
    engine.step(kDt);
    EXPECT_EQ(UIToggle::getActiveToggle(3), &a);
    tap({100, 0});
    EXPECT_TRUE(b.value());
    EXPECT_FALSE(a.value());
    tap({100, 0});
    EXPECT_TRUE(b.value()) << "the active one of a group stays on";
    // One change only: the second tap on the active toggle reports nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

} // namespace
