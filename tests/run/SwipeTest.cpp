/*
 * Plays synthetic finger gestures into the running game and checks which swipes and double taps
 * reach the current state. A probe state is made current through ChangeState; its coroutine calls
 * HandleControls every frame and its overrides record what comes back. Gestures are queued first
 * and play out as frames are stepped, so the tests queue, step, and then read the probe. The
 * threshold test skips the frames and asks AnalyzeSwipe directly.
 */
#include "RunFixture.h"

#include <vector>

namespace {

// Reads input every frame, as a movement state does, and notes what it was handed.
class InputProbeState : public CharacterStateNew {
    ENGINE_COMPONENT(InputProbeState)
    void HandleSwipe(SwipeDirNew dir) override { swipes.push_back(dir); }
    void HandleDoubleTap() override { ++doubleTaps; }
    engine::Routine Begin() override {
        for (;;) {
            GameNew::Instance()->HandleControls();
            // Yields until the next frame; without this the endless loop would never give control
            // back to the engine.
            co_await engine::nextFrame();
        }
    }
    std::vector<SwipeDirNew> swipes;
    int doubleTaps = 0;
};

class SwipeTest : public RunFixture {
protected:
    InputProbeState& probe() {
        // The game has to exist before ChangeState can be called on it.
        makeGame();
        auto& state = engine.createObject("Probe").addComponent<InputProbeState>();
        game->ChangeState(&state);
        return state;
    }
    SwipeDirNew analyze(glm::vec2 from, glm::vec2 to) {
        return game->AnalyzeSwipe(SwipeNew{{from, 0}, {to, 0}, 0, 0});
    }
    engine::SyntheticInput& fingers() { return input->synthetic(); }
};

TEST_F(SwipeTest, DirectionAndThreshold) {
    makeGame();
    const glm::vec2 c{640, 360};
    // 0.05 world units at depth 2 of a 60-degree view over 720 pixels is about 15.6 pixels.
    struct Case {
        glm::vec2 move;
        SwipeDirNew expected;
    };
    // At depth 2 the view is 2 * 2 * tan(30°) = 2.31 units high, so 720 pixels give about 312 per
    // unit and 0.05 units is 15.6. That puts 15 below the threshold and 16 above it. Exact
    // diagonals count as vertical: (30, 30) is Up, not Right.
    const Case table[] = {
        {{0, 15}, SwipeDirNew::None},   {{0, 16}, SwipeDirNew::Up},      {{0, -40}, SwipeDirNew::Down},
        {{-40, 10}, SwipeDirNew::Left}, {{40, -10}, SwipeDirNew::Right}, {{30, 30}, SwipeDirNew::Up},
        {{30, -30}, SwipeDirNew::Down}, {{-30, -30}, SwipeDirNew::Down}, {{0, 0}, SwipeDirNew::None},
    };
    for (const Case& k : table) {
        EXPECT_EQ(analyze(c, c + k.move), k.expected) << k.move.x << "," << k.move.y;
    }
    game->SetMinAnalyzeDistance(0);
    EXPECT_EQ(analyze(c, c + glm::vec2(0, 1)), SwipeDirNew::Up);
}

TEST_F(SwipeTest, OneSwipePerTouchBeforeTheFingerLifts) {
    InputProbeState& state = probe();
    // A long drag: recognised on the first move past the threshold, never twice.
    fingers().drag({640, 360}, {900, 360}, 8);
    // Four frames stop partway through the drag, so the swipe must be reported while the finger is
    // still down.
    engine.stepFrames(4, kDt);
    ASSERT_EQ(state.swipes.size(), 1u);
    EXPECT_EQ(state.swipes[0], SwipeDirNew::Right);
    engine.stepFrames(10, kDt);
    EXPECT_EQ(state.swipes.size(), 1u);
    fingers().swipe(engine::SwipeDirection::Up);
    engine.stepFrames(8, kDt);
    ASSERT_EQ(state.swipes.size(), 2u);
    EXPECT_EQ(state.swipes[1], SwipeDirNew::Up);
}

struct TapCase {
    std::vector<int> tapFrames;
    int doubleTaps;
};

class DoubleTapTest : public SwipeTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DoubleTapTest, CountsWithinTheWindow) {
    InputProbeState& state = probe();
    int frame = 0;
    // Frames must ascend and lie at least two apart, as a tap is reckoned at two frames. For {0,
    // 12} the first tap moves the count to 2, then wait(10) puts the second at 12.
    for (int at : GetParam().tapFrames) {
        if (at > frame) {
            fingers().wait(at - frame);
        }
        fingers().tap();
        frame = at + 2;
    }
    engine.stepFrames(60, kDt);
    EXPECT_EQ(state.doubleTaps, GetParam().doubleTaps);
}

INSTANTIATE_TEST_SUITE_P(Taps, DoubleTapTest,
                         ::testing::Values(TapCase{{0, 12}, 1},   // 0.2 s apart
                                           TapCase{{0, 4, 8}, 1}, // the third tap opens a new window
                                           TapCase{{0, 18}, 0},   // the 0.25 s window has closed
                                           TapCase{{0, 4, 8, 12}, 2}));

TEST_F(SwipeTest, AMovingFingerIsNoTap) {
    InputProbeState& state = probe();
    fingers().press({640, 360});
    fingers().moveTo({641, 360});
    fingers().release();
    // Had the moved touch counted as a tap, this one would complete a double tap.
    fingers().tap();
    engine.stepFrames(20, kDt);
    EXPECT_EQ(state.doubleTaps, 0);
    EXPECT_TRUE(state.swipes.empty());
}

TEST_F(SwipeTest, NoInputReadWhilePaused) {
    InputProbeState& state = probe();
    game->TriggerPause(true);
    fingers().swipe(engine::SwipeDirection::Left);
    engine.stepFrames(10, kDt);
    EXPECT_TRUE(state.swipes.empty());
    game->TriggerPause(false);
}

} // namespace
