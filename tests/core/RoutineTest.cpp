/*
 * Checks in which frame a coroutine resumes after each kind of wait, and when it stops for good.
 * Host starts the routines and logs a mark with the frame number, so an entry such as "b@2" shows
 * both the order and the frame. startRoutine runs a routine at once up to its first wait, and the
 * engine's steps carry it on from there. The later tests stop routines through their owner or from
 * inside, and step one by hand without an owner.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Owns routines in the tests below and records what they reach, with the frame.
class Host : public engine::Component {
    ENGINE_COMPONENT(Host)
    std::vector<std::string> log;
    void mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }
};
ENGINE_REGISTER_COMPONENT(Host);

using Steps = std::vector<std::string>;

// One row of the table: body makes the routine for a host, frames is how many steps follow the
// start, and expected is the complete log after them.
struct RoutineCase {
    const char* name;
    std::function<engine::Routine(Host&)> body;
    int frames;
    Steps expected;
};

// Has a wait of its own, so the test can tell whether the parent resumes in the frame where the
// child ends or one later.
engine::Routine nested(Host& h) {
    h.mark("child-in");
    co_await engine::nextFrame();
    h.mark("child-out");
}

class RoutineTest : public ::testing::TestWithParam<RoutineCase> {};

TEST_P(RoutineTest, ResumesWhereExpected) {
    engine::Engine e;
    auto& host = e.createObject("H").addComponent<Host>();
    // The routine therefore starts between frames 1 and 2: what runs before its first wait is
    // logged as @1, and the earliest resumption is @2.
    e.step(0.1f); // frame 1
    host.startRoutine(GetParam().body(host));
    e.stepFrames(GetParam().frames, 0.1f);
    EXPECT_EQ(host.log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Semantics, RoutineTest,
    ::testing::Values(RoutineCase{"FirstPartRunsInStart",
                                  [](Host& h) -> engine::Routine {
                                      h.mark("a");
                                      co_await engine::nextFrame();
                                      h.mark("b");
                                  },
                                  2, Steps{"a@1", "b@2"}},
                      RoutineCase{"ScaledSecondsTakeAtLeastOneFrame",
                                  [](Host& h) -> engine::Routine {
                                      co_await engine::seconds(0);
                                      h.mark("zero");
                                      // Counted from frame 2 in steps of 0.1 s: 0.1 at frame 3,
                                      // 0.2 at frame 4 and 0.3 at frame 5, the first to reach
                                      // 0.25.
                                      co_await engine::seconds(0.25);
                                      h.mark("quarter");
                                  },
                                  5, Steps{"zero@2", "quarter@5"}},
                      RoutineCase{"ConditionCheckedFromTheNextFrame",
                                  [](Host& h) -> engine::Routine {
                                      // Not yet true at frame 2; the check at frame 3 lets the
                                      // routine go on in that same frame.
                                      co_await engine::until([] { return engine::Time::frameCount() >= 3; });
                                      h.mark("met");
                                  },
                                  4, Steps{"met@3"}},
                      RoutineCase{"NestedRoutineRunsToItsEnd",
                                  [](Host& h) -> engine::Routine {
                                      h.mark("parent-in");
                                      // The child runs at once up to its own wait, and the parent
                                      // continues in the frame where the child finishes, with no
                                      // extra frame between them.
                                      co_await nested(h);
                                      h.mark("parent-out");
                                  },
                                  3, Steps{"parent-in@1", "child-in@1", "child-out@2", "parent-out@2"}},
                      RoutineCase{"EndOfFrameResumesInTheSameFrame",
                                  [](Host& h) -> engine::Routine {
                                      // Frame 1 was already over when the routine started, so the
                                      // next end of a frame is that of frame 2.
                                      co_await engine::endOfFrame();
                                      h.mark("end");
                                  },
                                  1, Steps{"end@2"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RoutineControl, TimeScaleZeroHoldsScaledButNotRealWaits) {
    engine::Engine e;
    auto& host = e.createObject("H").addComponent<Host>();
    engine::Time::setTimeScale(0);
    // The lambda object is gone once this statement ends, while the coroutine lives on. Its state
    // therefore comes in as parameters, which are kept in the coroutine, and not as captures,
    // which would dangle.
    host.startRoutine([](Host& h) -> engine::Routine {
        co_await engine::seconds(0.1);
        h.mark("scaled");
    }(host));
    host.startRoutine([](Host& h) -> engine::Routine {
        co_await engine::realSeconds(0.1);
        h.mark("real");
    }(host));
    // The real wait goes by the step length and is over after one step of 0.1 s. The scaled wait
    // adds 0 per frame and stays open.
    e.stepFrames(3, 0.1f);
    EXPECT_EQ(host.log, (Steps{"real@1"}));
}

TEST(RoutineControl, StopsWithItsOwnerAndCanStopItself) {
    engine::Engine e;
    auto& obj = e.createObject("H");
    auto& host = obj.addComponent<Host>();
    int ticks = 0;
    auto counting = [](int& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::nextFrame();
        }
    };
    host.startRoutine(counting(ticks));
    e.stepFrames(2, 0.1f);
    // One tick comes from startRoutine itself and one from each of the two steps.
    EXPECT_EQ(ticks, 3);
    obj.setActive(false);
    e.stepFrames(2, 0.1f);
    EXPECT_EQ(ticks, 3) << "deactivating the owner stops its routines";

    obj.setActive(true);
    engine::RoutineId self = 0;
    int replaced = 0;
    // The id is passed by reference because it is assigned only when startRoutine returns. The
    // first wait puts off reading it until then.
    self = host.startRoutine([](Host& h, engine::RoutineId& id, int& r) -> engine::Routine {
        co_await engine::nextFrame();
        // Stopping itself does not cut the routine off here: it still starts the replacement, and
        // ends at its next wait, so the last mark is not reached.
        h.stopRoutine(id);
        h.startRoutine([](int& n) -> engine::Routine {
            ++n;
            co_return;
        }(r));
        co_await engine::nextFrame();
        h.mark("never");
    }(host, self, replaced));
    e.stepFrames(3, 0.1f);
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(host.log.empty());
    EXPECT_FALSE(host.isRoutineRunning(self));
}

TEST(RoutineControl, SteppedByHandOncePerCall) {
    engine::Engine e;
    int n = 0;
    engine::Routine r = [](int& count) -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            ++count;
            co_await engine::nextFrame();
        }
    }(n);
    EXPECT_EQ(n, 0) << "a routine starts suspended";
    r.step();
    EXPECT_EQ(n, 1);
    // The frame count has not moved since the last call, so the wait holds and the loop does not
    // advance.
    r.step();
    EXPECT_EQ(n, 1) << "nextFrame is not ready within the same frame";
    e.step(0.1f);
    r.step();
    EXPECT_EQ(n, 2);
    e.step(0.1f);
    // The third pass raises n to 3 and waits once more. It takes another frame and another step to
    // leave the loop, and that step returns false.
    r.step();
    e.step(0.1f);
    EXPECT_FALSE(r.step());
    EXPECT_TRUE(r.done());
}

TEST(RoutineControl, DestroyingTheOwnerMidRoutineIsSafe) {
    engine::Engine e;
    auto& obj = e.createObject("H");
    auto& host = obj.addComponent<Host>();
    host.startRoutine([](engine::Engine& eng, engine::GameObject& o) -> engine::Routine {
        co_await engine::nextFrame();
        // Destruction waits for the end of the frame, so the routine still gets to its next wait
        // and is dropped there. The remaining steps would resume it if it had been kept.
        eng.destroy(o);
        co_await engine::nextFrame();
        ADD_FAILURE() << "resumed after its owner was destroyed";
    }(e, obj));
    e.stepFrames(4, 0.1f);
    EXPECT_EQ(e.find("H"), nullptr);
}

} // namespace
