/*
 * Checks how keyboard, mouse and scripted gestures become the touch and key state that a game
 * reads each frame. A test feeds events or gestures to an InputSystem, calls sample() to advance
 * one frame, then reads the result through the static Input calls. Since one-frame flags and
 * phases change with the next sample(), the checks sit directly after the sample they describe.
 * Real mouse input, key-driven swipes and queued gestures share touch 0, and several tests pin
 * down who owns it and when it changes hands.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::Touch;
using engine::TouchPhase;

namespace {

// At this step 15 frames make a quarter of a second, which is how the frame counts below relate to
// tap timing.
constexpr float kDt = 1.0f / 60.0f;

class InputSystemTest : public ::testing::Test {
protected:
    // Expected positions depend on this size: the centre is (640, 360), and a key swipe covers a
    // fifth of the 720 height.
    void SetUp() override { engine::Screen::setSize(1280, 720); }

    // Samples frames until the synthetic queue and touch are done, recording touch 0.
    std::vector<Touch> runUntilIdle(int maxFrames = 60) {
        // Collects touches over all sampled frames in order. If the gesture has not finished after
        // maxFrames, the loop stops anyway and the caller's comparison fails instead of the test
        // hanging.
        std::vector<Touch> seen;
        for (int i = 0; i < maxFrames; ++i) {
            input.sample(kDt);
            for (const Touch& t : Input::touches()) {
                seen.push_back(t);
            }
            // Both conditions matter: a touch in its Ended frame is still reported, so the loop
            // goes on until a frame shows none.
            if (input.idle() && Input::touchCount() == 0) {
                break;
            }
        }
        return seen;
    }

    // Reduces a recorded gesture to its phases, so one comparison checks both their order and the
    // number of frames.
    static std::vector<TouchPhase> phases(const std::vector<Touch>& touches) {
        std::vector<TouchPhase> out;
        for (const Touch& t : touches) {
            out.push_back(t.phase);
        }
        return out;
    }

    // GoogleTest builds a new fixture for each test, so held keys and queued gestures do not leak
    // from one test into the next.
    InputSystem input;
};

// Pairs a key with a unit vector, y pointing up, which the test scales by the swipe distance.
struct KeySwipeCase {
    KeyCode key;
    glm::vec2 direction;
};

// Presses and releases the key before the first sample, so the swipe has to play to its end
// without the key being held.
TEST_F(InputSystemTest, ArrowKeysAndWasdDragTouchZeroAShortWayFromTheCentre) {
    const KeySwipeCase cases[] = {
        {KeyCode::Left, {-1, 0}}, {KeyCode::A, {-1, 0}}, {KeyCode::Right, {1, 0}}, {KeyCode::D, {1, 0}},
        {KeyCode::Up, {0, 1}},    {KeyCode::W, {0, 1}},  {KeyCode::Down, {0, -1}}, {KeyCode::S, {0, -1}},
    };
    // 0.2 * 720 = 144 pixels, taken from the height for horizontal swipes too: Left goes from
    // (640, 360) to (496, 360).
    const float distance = 0.2f * 720;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::keyCodeName(c.key)));
        input.keyEvent(c.key, true);
        input.keyEvent(c.key, false);
        // Also drains the gesture, so the next key starts with no touch on screen.
        auto touches = runUntilIdle();
        // A swipe takes six frames. This has to be an ASSERT, because front() and back() below
        // need a non-empty list.
        ASSERT_EQ(phases(touches),
                  (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                           TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
        EXPECT_EQ(touches.front().position, glm::vec2(640, 360));
        glm::vec2 total{0};
        for (const Touch& t : touches) {
            EXPECT_EQ(t.fingerId, 0);
            total += t.deltaPosition;
        }
        // The summed deltas get a tolerance because float additions may round; the end position is
        // compared exactly.
        EXPECT_NEAR(total.x, c.direction.x * distance, 1e-3);
        EXPECT_NEAR(total.y, c.direction.y * distance, 1e-3);
        EXPECT_EQ(touches.back().position, touches.front().position + c.direction * distance);
    }
}

// Entries 0 and 1 are the first tap, 2 and 3 the second. The raised count must already be there
// when the second tap begins and stay until it ends.
TEST_F(InputSystemTest, SpaceMakesTwoShortTapsTheSecondCountedTwice) {
    input.keyEvent(KeyCode::Space, true);
    auto touches = runUntilIdle();
    ASSERT_EQ(phases(touches), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended,
                                                        TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(touches[0].tapCount, 1);
    EXPECT_EQ(touches[2].tapCount, 2);
    EXPECT_EQ(touches[3].tapCount, 2);
    for (const Touch& t : touches) {
        EXPECT_EQ(t.deltaPosition, glm::vec2(0));
    }
}

TEST_F(InputSystemTest, WholeDoubleTapFitsATypicalDoubleTapWindow) {
    input.synthetic().doubleTap({100, 100});
    // -1 means not found yet. A found value is at least 1, because frame 0 is excluded below.
    int secondBegan = -1;
    for (int frame = 0; frame < 30 && secondBegan < 0; ++frame) {
        input.sample(kDt);
        // Frame 0 is skipped because the first tap begins there; the next Began belongs to the
        // second tap.
        if (Input::touchCount() == 1 && Input::getTouch(0).phase == TouchPhase::Began && frame > 0) {
            secondBegan = frame;
        }
    }
    ASSERT_GT(secondBegan, 0);
    // 0.25 s is 15 frames, so the second tap has to begin by frame 14 (about 0.233 s).
    EXPECT_LT(secondBegan * kDt, 0.25f);
}

// Separates the one-frame signals from the held state: backKeyDown() drops on the second sample
// while getKey() stays true until the release. Escape must not produce a touch, unlike the arrow
// keys and Space.
TEST_F(InputSystemTest, EscapeIsTheBackKeyForOneFrame) {
    input.keyEvent(KeyCode::Escape, true);
    input.sample(kDt);
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
    input.sample(kDt);
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    input.keyEvent(KeyCode::Escape, false);
    input.sample(kDt);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    input.sample(kDt);
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Escape));
}

// Press and release both arrive before a sample. Reporting them in the same frame would leave no
// frame with the button held, so the release is kept back until the next one.
TEST_F(InputSystemTest, ClickWithinOneFrameIsSpreadOverTwoFrames) {
    input.mouseMotionEvent({200, 300});
    input.mouseButtonEvent(engine::kMouseLeft, true);
    input.mouseButtonEvent(engine::kMouseLeft, false);

    input.sample(kDt);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    // mouseMotionEvent() positions come back unchanged, without the vertical flip that SDL events
    // get.
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(200, 300));

    // No new event was fed; the Ended phase comes from the release that was waiting.
    input.sample(kDt);
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);

    input.sample(kDt);
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, MouseDragMovesTouchZeroWithPerFrameDeltas) {
    input.mouseMotionEvent({10, 10});
    input.mouseButtonEvent(0, true);
    input.sample(kDt);
    // The delta is measured from the previous frame: 40 - 10 = 30 across, nothing upwards.
    input.mouseMotionEvent({40, 10});
    input.sample(kDt);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(30, 0));
    // With no motion since the last frame the touch remains, but its delta returns to zero instead
    // of repeating 30.
    input.sample(kDt);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(0));
}

// A real drag owns touch 0, so a swipe asked for in the meantime must neither move nor replace it.
TEST_F(InputSystemTest, KeySwipeWaitsForARealDragToEnd) {
    input.mouseMotionEvent({10, 10});
    input.mouseButtonEvent(0, true);
    input.sample(kDt);
    input.keyEvent(KeyCode::Left, true);
    // Ten frames are more than the six a swipe needs, so a swipe playing alongside the drag would
    // show up here.
    for (int i = 0; i < 10; ++i) {
        input.sample(kDt);
        ASSERT_EQ(Input::getTouch(0).position, glm::vec2(10, 10)) << "frame " << i;
    }
    input.mouseButtonEvent(0, false);
    input.sample(kDt);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    // The waiting swipe starts in the frame right after the drag's Ended, at the screen centre and
    // not at the mouse.
    input.sample(kDt);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(640, 360));
}

TEST_F(InputSystemTest, QueuedGesturesPlayOneAfterAnother) {
    input.synthetic().tap({50, 50});
    input.synthetic().swipe(engine::SwipeDirection::Up);
    auto touches = runUntilIdle();
    // Two frames of tap and six of swipe, so index 1 is the tap's end and index 2 the swipe's
    // start.
    ASSERT_EQ(touches.size(), 2u + 6u);
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[2].phase, TouchPhase::Began);
    // A new touch starts with a zero delta; the distance from the previous gesture must not count
    // as movement.
    EXPECT_EQ(touches[2].deltaPosition, glm::vec2(0));
}

// Unlike the ready-made gestures, press() has no length of its own: the touch stays until
// release(), and moveTo() shifts it in between.
TEST_F(InputSystemTest, RawPressHoldsUntilReleased) {
    auto& s = input.synthetic();
    s.press({300, 300});
    input.sample(kDt);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    input.sample(kDt);
    input.sample(kDt);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    s.moveTo({310, 300});
    input.sample(kDt);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(10, 0));
    s.release();
    input.sample(kDt);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    // The Ended touch keeps the last position it was moved to, not the place where it was pressed.
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(310, 300));
    input.sample(kDt);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, SyntheticKeyIsDownForOneFrameAndHeldForItsFrames) {
    input.synthetic().key(KeyCode::P, 3);
    // One entry per sampled frame, 1 for true, so equal indexes in the three lists describe the
    // same frame.
    std::vector<int> down, held, up;
    for (int i = 0; i < 6; ++i) {
        input.sample(kDt);
        down.push_back(Input::getKeyDown(KeyCode::P));
        held.push_back(Input::getKey(KeyCode::P));
        up.push_back(Input::getKeyUp(KeyCode::P));
    }
    EXPECT_EQ(down, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(held, (std::vector<int>{1, 1, 1, 0, 0, 0}));
    // Held for frames 0 to 2, the key reports its release in frame 3, the first frame in which it
    // is no longer held.
    EXPECT_EQ(up, (std::vector<int>{0, 0, 0, 1, 0, 0}));
}

TEST_F(InputSystemTest, ConsumedTouchStaysConsumedUntilItEnds) {
    // A hold of 2 lasts four frames here: Began, two held frames and Ended. The tap queued behind
    // it uses touch index 0 again.
    input.synthetic().hold({5, 5}, 2);
    input.synthetic().tap({5, 5});
    input.sample(kDt);
    Input::consumeTouch(0);
    input.sample(kDt);
    EXPECT_TRUE(Input::isTouchConsumed(0));
    input.sample(kDt);
    input.sample(kDt); // Ended
    // The mark has to survive the Ended frame, or other code could take the release of a consumed
    // touch for its own.
    EXPECT_TRUE(Input::isTouchConsumed(0));
    input.sample(kDt); // the next touch begins
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    // The mark belongs to one touch and not to the index, so the next touch at index 0 starts
    // without it.
    EXPECT_FALSE(Input::isTouchConsumed(0));
}

TEST_F(InputSystemTest, QuickMouseClicksCountTaps) {
    // Each click takes two frames, so the second press comes well within the tap window and counts
    // as 2.
    for (int click = 1; click <= 2; ++click) {
        input.mouseButtonEvent(0, true);
        input.sample(kDt);
        EXPECT_EQ(Input::getTouch(0).tapCount, click);
        input.mouseButtonEvent(0, false);
        input.sample(kDt);
    }
    // Thirty frames are half a second without clicks, long enough for the count to restart at 1
    // instead of going on to 3.
    for (int i = 0; i < 30; ++i) {
        input.sample(kDt);
    }
    input.mouseButtonEvent(0, true);
    input.sample(kDt);
    EXPECT_EQ(Input::getTouch(0).tapCount, 1) << "a press after the window starts over";
}

} // namespace

namespace {

// Asking for a touch that does not exist gives a placeholder with finger -1. Its Canceled phase
// keeps it from passing for a touch that began or ended.
TEST(InputWithoutTouches, MissingTouchReadsAsCancelled) {
    engine::InputSystem input;
    input.sample(1.0f / 60);
    auto t = Input::getTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
}

} // namespace
