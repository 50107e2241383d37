/*
 * Drives a synthetic tap and a swipe through a whole engine, so touches pass from the input system
 * to the interface and on to a component that polls them. The tap has to click the button and be
 * marked as consumed, while a swipe over empty space has to stay unconsumed. Both gestures play
 * out over several stepped frames.
 */
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Stands for the run's swipe reader: it looks at touch 0 in its update.
struct TouchWatcher : Component {
    ENGINE_COMPONENT(TouchWatcher)
    std::vector<bool> consumedWhileDown;
    void update() override {
        if (Input::touchCount() > 0) {
            consumedWhileDown.push_back(Input::isTouchConsumed(Input::getTouch(0).fingerId));
        }
    }
};

// The kit reads the engine's own input system when nobody gave it a pointer source.
TEST(RealInputTest, SyntheticTapOnAButtonClicksAndIsConsumed) {
    Engine engine;
    Screen::setSize(720, 1280);
    auto& input = engine.addSystem<InputSystem>();
    engine.addSystem(RenderSystem::createNull());
    auto& root = engine.createObject("UI Root");
    root.addComponent<UIRoot>();
    root.addComponent<UICamera>().touchDragThreshold = 10;
    auto& panel = engine.createObject("P", &root);
    panel.addComponent<UIPanel>();
    auto& b = engine.createObject("B", &panel);
    b.transform().setLocalPosition({-200, 300, 0});
    b.addComponent<UIHitRect>().size = {120, 80, 0};
    auto& button = b.addComponent<UIButton>();
    int clicks = 0;
    button.clicked.subscribe([&] { ++clicks; });
    auto& watcher = engine.createObject("Run").addComponent<TouchWatcher>();
    engine.step(1.0f / 60);

    // Pixels are the screen's centre plus the offset: 360 - 200 = 160 and 640 + 300 = 940, the
    // middle of the 120 x 80 hit rectangle.
    input.synthetic().tap({160, 940}); // (-200, 300) from the centre
    engine.stepFrames(4, 1.0f / 60);
    EXPECT_EQ(clicks, 1);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(watcher.consumedWhileDown.empty());
    for (bool consumed : watcher.consumedWhileDown) {
        EXPECT_TRUE(consumed);
    }

    // Dropping the tap's flags makes front() the swipe's first frame. The swipe runs at height 0,
    // below the button's span of 260 to 340.
    watcher.consumedWhileDown.clear();
    input.synthetic().swipe(SwipeDirection::Left); // from the centre: no button there
    engine.stepFrames(8, 1.0f / 60);
    ASSERT_FALSE(watcher.consumedWhileDown.empty());
    EXPECT_FALSE(watcher.consumedWhileDown.front()) << "swipes off the interface stay the game's";
    EXPECT_EQ(clicks, 1);
}

} // namespace
