/*
 * Feeds touches into the fixture's pointer queue and checks which object receives them and what
 * comes of it. Positions are given in UI units and converted by screen(); a queued press, move or
 * release takes effect in the next engine.step(), so the tests step between them. From there a
 * touch leads to a click, a button state, a scroll or nothing, and the queue's consumed list tells
 * game code what the UI has taken. Raycasts are asked directly and need no step after a change.
 */
#include "UiFixture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIInputPointerSource.h"
#include "engine/ui/UIScrollView.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The game plugs the engine's input in through this adapter; it must stay a pointer source.
static_assert(std::is_base_of_v<UIPointerSource, UIInputPointerSource>);

struct InputRoutingTest : UiFixture {
    std::vector<std::string> clicks;
    void listen(GameObject& o) {
        // Clicks are noted by object name, so objects need different names for a test to tell them
        // apart.
        UIEventListener::get(o).clicked.subscribe([this](GameObject& g) { clicks.push_back(g.name()); });
    }
};

TEST_F(InputRoutingTest, TopMostByPanelDepthThenWidgetDepth) {
    auto& low = panel("Low", 1);
    auto& high = panel("High", 5);
    auto& a = button("A", low, {0, 0}, 50);    // deep widget on a low panel
    auto& b = button("B", high, {20, 0}, 1);   // shallow widget on a higher panel
    auto& c = button("C", high, {40, 0}, 2);   // above B on the same panel
    auto& d = button("D", low, {300, 300}, 0); // elsewhere
    engine.step(kDt);
    // A, B and C all cover this point. The High panel beats A's widget depth of 50, and within
    // High depth 2 beats 1.
    EXPECT_EQ(ui().raycast(screen({30, 0})), &c);
    EXPECT_EQ(ui().raycast(screen({-40, 0})), &a);
    EXPECT_EQ(ui().raycast(screen({300, 300})), &d);
    EXPECT_EQ(ui().raycast(screen({-300, -300})), nullptr);
    // Depth 0 puts High below Low, whose depth is 1; the raycast sees it at once.
    high.getComponent<UIPanel>()->setDepth(0);
    EXPECT_EQ(ui().raycast(screen({30, 0})), &a) << "panel depth decides before widget depth";
    b.getComponent<UIHitRect>()->setEnabled(false);
    c.setActive(false);
    EXPECT_EQ(ui().raycast(screen({30, 0})), &a);
}

TEST_F(InputRoutingTest, TapBecomesClickAndTouchIsConsumed) {
    auto& p = panel("P", 0);
    auto& ok = button("Ok", p, {0, 0}, 0);
    listen(ok);
    auto& btn = ok.addComponent<UIButton>();
    int buttonClicks = 0;
    btn.clicked.subscribe([&] { ++buttonClicks; });
    pointer->press(screen({5, 5}));
    engine.step(kDt);
    EXPECT_EQ(btn.state(), UIButtonState::Pressed);
    EXPECT_TRUE(UICamera::isOverUI());
    pointer->move(screen({15, 5})); // within the click threshold
    engine.step(kDt);
    pointer->release(screen({15, 5}));
    engine.step(kDt);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_FALSE(pointer->consumed().empty()) << "the run must not also read the tap as a swipe";

    // A tap beside the button reaches nothing and is left to the game.
    pointer->clearConsumed();
    tap({200, 200});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(pointer->consumed().empty());

    // Released elsewhere: no click.
    pointer->press(screen({0, 0}));
    engine.step(kDt);
    // Press and release must land on the same object to count as a click; this release is 300
    // units away.
    pointer->release(screen({300, 0}));
    engine.step(kDt);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(InputRoutingTest, DragOnAnItemScrollsTheListAndDoesNotClick) {
    auto& view = panel("View", 0);
    auto& clip = *view.getComponent<UIPanel>();
    clip.setClipping(UIClipping::SoftClip);
    clip.setBaseClipRegion({0, 0, 200, 300});
    clip.setClipSoftness({0, 0});
    auto& scroll = view.addComponent<UIScrollView>();
    scroll.movement = UIScrollMovement::Vertical;
    std::vector<GameObject*> items;
    for (int i = 0; i < 6; ++i) {
        // Centres run from 100 down to -400. With items 100 high the content spans 150 to -450,
        // while the window shows 150 to -150, so the list starts flush with the top.
        auto& item = button("Item" + std::to_string(i), view, {0, 100 - 100.0f * static_cast<float>(i)}, 0);
        item.addComponent<UIDragScrollView>();
        listen(item);
        items.push_back(&item);
    }
    int started = 0, finished = 0;
    scroll.onDragStarted.subscribe([&] { ++started; });
    scroll.onDragFinished.subscribe([&] { ++finished; });
    engine.step(kDt);

    pointer->press(screen({0, 100}));
    engine.step(kDt);
    // The finger travels 100 units in ten steps; what is spent crossing the threshold is lost to
    // the content, so it moves less.
    for (int i = 1; i <= 10; ++i) {
        pointer->move(screen({0, 100 + 10.0f * static_cast<float>(i)}));
        engine.step(kDt);
    }
    float movedBy = view.transform().localPosition().y;
    EXPECT_GT(movedBy, 50.0f) << "the content follows the finger once past the drag threshold";
    EXPECT_LT(movedBy, 100.0f) << "the threshold part is not applied";
    // The panel carries its clip region along, so the offset must run the opposite way for the
    // window to stand still on the screen.
    EXPECT_FLOAT_EQ(clip.clipOffset().y, -movedBy) << "the window stays where it is";
    pointer->release(screen({0, 200}));
    engine.step(kDt);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    // Momentum carries it further, then it settles.
    engine.stepFrames(240, kDt);
    float settled = view.transform().localPosition().y;
    EXPECT_GT(settled, movedBy);
    // The content's bottom edge can rise from -450 to the window's edge at -150, which is the 300
    // allowed here; the half unit is tolerance.
    EXPECT_LE(settled, 300.0f + 0.5f) << "content 600 high in a 300 window moves at most 300";
    EXPECT_FLOAT_EQ(scroll.currentMomentum().y, 0);
}

TEST_F(InputRoutingTest, ContentDraggedPastTheEdgeSpringsBack) {
    auto& view = panel("View", 0);
    auto& clip = *view.getComponent<UIPanel>();
    clip.setClipping(UIClipping::SoftClip);
    clip.setBaseClipRegion({0, 0, 200, 300});
    clip.setClipSoftness({0, 0});
    auto& scroll = view.addComponent<UIScrollView>();
    scroll.movement = UIScrollMovement::Vertical;
    for (int i = 0; i < 6; ++i) {
        button("Item" + std::to_string(i), view, {0, 100 - 100.0f * static_cast<float>(i)}, 0)
            .addComponent<UIDragScrollView>();
    }
    engine.step(kDt);
    pointer->press(screen({0, 0}));
    engine.step(kDt);
    for (int i = 1; i <= 10; ++i) {
        // The list already stands at its top, so pulling down by up to 150 opens a gap that must
        // close after the release.
        pointer->move(screen({0, -15.0f * static_cast<float>(i)})); // pull down past the top
        engine.step(kDt);
    }
    EXPECT_LT(view.transform().localPosition().y, -20.0f);
    pointer->release(screen({0, -150}));
    engine.stepFrames(180, kDt);
    EXPECT_NEAR(view.transform().localPosition().y, 0.0f, 0.02f);
    EXPECT_NEAR(clip.clipOffset().y, 0.0f, 0.02f);
}

// Stands for the run's swipe reader, which must see the mark in the frame the touch begins.
struct SwipeReader : Component {
    ENGINE_COMPONENT(SwipeReader)
    std::shared_ptr<UIPointerQueue> queue;
    std::vector<std::size_t> seen;
    // Notes one count per update, so an entry tells what game code would have seen in that frame.
    void update() override { seen.push_back(queue->consumed().size()); }
};

TEST_F(InputRoutingTest, TouchIsMarkedBeforeGameCodeUpdates) {
    auto& reader = engine.createObject("Run").addComponent<SwipeReader>();
    reader.queue = pointer;
    auto& p = panel("P", 0);
    button("B", p, {0, 0}, 0);
    engine.step(kDt);
    pointer->press(screen({0, 0}));
    engine.step(kDt);
    // One entry per step: none consumed before the press, and at least one in the very step that
    // delivers it. This holds only if pointers are handled ahead of component updates.
    ASSERT_EQ(reader.seen.size(), 2u);
    EXPECT_EQ(reader.seen[0], 0u);
    EXPECT_GE(reader.seen[1], 1u);
}

TEST_F(InputRoutingTest, HitsOutsideAPanelsClipRegionAreIgnored) {
    auto& view = panel("View", 0);
    auto& clip = *view.getComponent<UIPanel>();
    clip.setClipping(UIClipping::SoftClip);
    clip.setBaseClipRegion({0, 0, 100, 100});
    auto& hidden = button("Hidden", view, {0, 200}, 0);
    engine.step(kDt);
    // The region covers y from -50 to 50, so the button at 200 is out of reach until the offset
    // shifts the region to 150 to 250.
    EXPECT_EQ(ui().raycast(screen({0, 200})), nullptr);
    clip.setClipOffset({0, 200});
    EXPECT_EQ(ui().raycast(screen({0, 200})), &hidden);
}

TEST_F(InputRoutingTest, DisabledButtonShowsItAndIgnoresTaps) {
    auto& p = panel("P", 0);
    auto& b = button("B", p, {0, 0}, 0);
    auto& btn = b.addComponent<UIButton>();
    int taps = 0;
    btn.clicked.subscribe([&] { ++taps; });
    engine.step(kDt);
    btn.setButtonEnabled(false);
    EXPECT_EQ(btn.state(), UIButtonState::Disabled);
    // The colour follows at once, without a step, and enabling brings back the original white.
    EXPECT_EQ(b.getComponent<UIWidget>()->color(), Color(0.5f, 0.5f, 0.5f, 1));
    tap({0, 0});
    EXPECT_EQ(taps, 0);
    btn.setButtonEnabled(true);
    EXPECT_EQ(b.getComponent<UIWidget>()->color(), Color::white());
    tap({0, 0});
    EXPECT_EQ(taps, 1);
}

TEST_F(InputRoutingTest, HoverAndPressDriveButtonColours) {
    auto& p = panel("P", 0);
    auto& b = button("B", p, {0, 0}, 0);
    auto& w = *b.getComponent<UIWidget>();
    // Red is set before the component is added and counts as the normal colour: hovering scales it
    // to 0.88, and leaving restores it to 1.
    w.setColor({1, 0, 0, 1});
    auto& bc = b.addComponent<UIButtonColor>();
    // No fade, so a single step is enough to show the final colour.
    bc.duration = 0;
    engine.step(kDt);
    pointer->hover(screen({0, 0}));
    engine.step(kDt);
    EXPECT_EQ(bc.state(), UIButtonState::Hover);
    EXPECT_EQ(w.color(), Color(0.88f, 0, 0, 1));
    pointer->hover(screen({200, 0}));
    engine.step(kDt);
    EXPECT_EQ(bc.state(), UIButtonState::Normal);
    EXPECT_EQ(w.color(), Color(1, 0, 0, 1));
}

} // namespace
