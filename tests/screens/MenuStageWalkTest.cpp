// The menu stage's waypoint walks and idle clip sequences, on small hand-built stages.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/screens/IdelNew.h"
#include "game/screens/MoveNew.h"
#include "game/screens/OrderModeNew.h"
#include "game/screens/PointAnimationCtrlNew.h"
#include "game/screens/PointListNew.h"
#include "game/screens/PointsManagerNew.h"
#include "game/screens/RandomModeNew.h"
#include "game/screens/TopMenuAnimationsNew.h"
#include "game/screens/WaitNew.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the walkers, point lists, stage and clip sequences behind the menu stage by building tiny
// scenes in a bare engine and stepping it in frames of 1/60 s. A walker asks its list for the next
// point, tells the old point it has ended and the new one it has started, and raises its stop
// event once the list runs out. A new run breaks the idle loops, which sends each actor on to its
// points of group -1 before it stops. The later tests leave the points aside and watch clips being
// added, removed and chosen in sequence.
constexpr float kDt = 1.0f / 60.0f;

// A point that only counts what the walker does with it and stays until told.
class ProbePoint : public PointNew {
    ENGINE_COMPONENT(ProbePoint)
    int starts = 0, ends = 0, skipped = 0;
    // None of the three overrides calls back into the walker, so a probe never finishes by itself:
    // the walk moves on only when a test calls GoToNextPoint, BreakLoop or SetWait.
    void OnStart(PointsManagerNew&) override { ++starts; }
    void OnEnd(PointsManagerNew&) override { ++ends; }
    // Called in place of a start and an end when the walk is skipped past this point.
    void OnImility(PointsManagerNew&) override { ++skipped; }
};

class MenuStageWalkTest : public ::testing::Test {
protected:
    // The engine belongs to one test, but the stage's instance is static and would outlive it, so
    // it is cleared here to keep the next test from finding this one's stage.
    ~MenuStageWalkTest() override {
        engine.shutdown();
        TopMenuAnimationsNew::ResetInstance();
    }

    // A list of probe points with the given groups, and a walker over it.
    PointsManagerNew& makeWalk(const std::vector<int>& groups, const char* name = "walker") {
        // Each call builds a new list and points the fixture's list and probes at it. A test with
        // two walkers must finish changing the first list before it makes the second.
        auto& listObject = engine.createObject(std::string(name) + "Points");
        list = &listObject.addComponent<PointListNew>();
        probes.clear();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            auto& o = engine.createObject("p", &listObject);
            // Points stand 10 apart along z, so point 0 is at the origin, where a new walker also
            // stands.
            o.transform().setPosition({0, 0, static_cast<float>(i) * 10});
            auto& p = o.addComponent<ProbePoint>();
            p.group = groups[i];
            probes.push_back(&p);
            // Filled in the same order as probes, so probes[i] is the point with id i until a test
            // replaces that entry.
            list->wayPoints.emplace_back(&p);
        }
        auto& walkerObject = engine.createObject(name);
        auto& walker = walkerObject.addComponent<PointsManagerNew>();
        walker.list = engine::Ref<PointListNew>(list);
        // Kept off until Play, which turns the walker on; a test can then tell a playing walker
        // from a stopped one by enabled().
        walker.setEnabled(false);
        return walker;
    }

    engine::Engine engine;
    // Not owned: the engine owns the list and the probes, and both die with it.
    PointListNew* list = nullptr;
    std::vector<ProbePoint*> probes;
};

// Each case sets the current point by hand and asks for the next id, then breaks the loop. A break
// goes to the first point of group -1: {2, -1} from 0 gives 1, and {0, -1, 0, -1} from 1 stays at
// 1. With no such point the id becomes -1, meaning the walk is over.
TEST_F(MenuStageWalkTest, TheGroupsChooseTheNextPointAndTheLoopBreak) {
    struct Case {
        std::vector<int> groups;
        int from;
        int next;
        int afterBreak;
    };
    const Case cases[] = {
        // 0 walks on in order; an even group loops among its points for ever.
        {{0, 0, 2, 2, 0}, 0, 1, -1},
        {{0, 0, 2, 2, 0}, 2, 3, -1},
        {{0, 0, 2, 2, 0}, 3, 2, -1},
        {{0, 0, 2, 2, -1}, 3, 2, 4},
        // A lone point of an even group loops on itself.
        {{2, -1}, 0, 0, 1},
        // An odd group is a one-way chain to its next later point, or the end.
        {{1, 0, 1}, 0, 2, -1},
        {{0, 0, 1}, 2, -1, -1},
        {{0, -1, 0, -1}, 1, 3, 1},
        {{0, 0}, 1, -1, -1},
    };
    for (const Case& c : cases) {
        makeWalk(c.groups);
        list->currentPointId = c.from;
        EXPECT_EQ(list->CalcNext(), c.next) << "from " << c.from;
        list->OnBreak();
        EXPECT_EQ(list->CurrentId(), c.afterBreak) << "break from " << c.from;
    }
    // With no current point, both asking for the next and breaking leave the id at -1, and an id
    // past the end of the list yields null.
    list->currentPointId = -1;
    EXPECT_EQ(list->CalcNext(), -1);
    list->OnBreak();
    EXPECT_EQ(list->CurrentId(), -1);
    EXPECT_EQ(list->Item(7), nullptr);
}

// Point 0 starts at Play and again when the loop returns to it, hence two starts; the return and
// the break give its two ends. The break lands on 1, the next step on 2, and the step after that
// finds no later -1 point, so the walker stops, turns itself off and drops its current point.
TEST_F(MenuStageWalkTest, ABrokenLoopWalksThroughItsStopPointsThenRaisesTheStopOnce) {
    PointsManagerNew& walker = makeWalk({2, -1, -1});
    int stops = 0;
    walker.onStop.subscribe([&] { ++stops; });
    walker.Play();
    EXPECT_TRUE(walker.enabled());
    walker.GoToNextPoint();
    EXPECT_EQ(list->CurrentId(), 0) << "a lone loop point loops on itself";
    EXPECT_EQ(probes[0]->starts, 2);
    walker.BreakLoop();
    EXPECT_EQ(probes[0]->ends, 2);
    EXPECT_EQ(list->CurrentId(), 1);
    walker.GoToNextPoint();
    EXPECT_EQ(list->CurrentId(), 2);
    EXPECT_EQ(stops, 0);
    walker.GoToNextPoint();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(walker.enabled());
    EXPECT_EQ(walker.currentPoint.get(), nullptr);
}

TEST_F(MenuStageWalkTest, ASkipAheadAppliesTheEndStateUpToTheWaitAndGoesOnAfterIt) {
    PointsManagerNew& walker = makeWalk({0, 0, 0, 0});
    // Point 2 becomes a wait.
    auto& waitObject = engine.createObject("wait", &list->gameObject());
    auto& wait = waitObject.addComponent<WaitNew>();
    // The probe made for this place still exists but is no longer in the list, so the other probes
    // keep their ids.
    list->wayPoints[2] = engine::Ref<PointNew>(&wait);
    walker.Play();
    // No wait holds the walker at point 0, so this call skips ahead: points 0 and 1 get their end
    // state, the wait at 2 is passed, and 3 starts normally.
    walker.SetWait(false);
    EXPECT_EQ(probes[0]->skipped, 1);
    EXPECT_EQ(probes[1]->skipped, 1);
    EXPECT_EQ(list->CurrentId(), 3);
    EXPECT_EQ(probes[3]->starts, 1);

    // Held by a wait, releasing goes to the next point.
    list->currentPointId = 2;
    walker.SetPointStart();
    EXPECT_TRUE(walker.Wait());
    walker.SetWait(false);
    EXPECT_FALSE(walker.Wait());
    EXPECT_EQ(list->CurrentId(), 3);
}

TEST_F(MenuStageWalkTest, AMovingActorThatOvershootsItsGoalArrivesAtOnce) {
    auto& listObject = engine.createObject("points");
    auto& points = listObject.addComponent<PointListNew>();
    auto& goalObject = engine.createObject("goal", &listObject);
    goalObject.transform().setPosition({0, 0, 50});
    auto& move = goalObject.addComponent<MoveNew>();
    move.move = true;
    points.wayPoints.emplace_back(&move);
    auto& walkerObject = engine.createObject("walker");
    auto& walker = walkerObject.addComponent<PointsManagerNew>();
    walker.list = engine::Ref<PointListNew>(&points);
    int stops = 0;
    walker.onStop.subscribe([&] { ++stops; });
    engine.step(kDt);
    walker.Play();
    // Put past the goal after the goal faced it: it is walking away, so it has arrived.
    walkerObject.transform().setPosition({0, 0, 60});
    // The walker is 10 units beyond the goal, so one frame is enough only because walking away
    // counts as arriving.
    engine.step(kDt);
    EXPECT_EQ(stops, 1);

    // From the start it walks there at the run's minimum speed and arrives.
    walkerObject.transform().setPosition({0, 0, 0});
    walker.Play();
    int frames = 0;
    // The cap of 120 frames, two seconds, keeps a walker that never arrives from hanging the test;
    // the stop count below then fails instead.
    while (stops == 1 && frames++ < 120) {
        engine.step(kDt);
    }
    EXPECT_EQ(stops, 2);
    EXPECT_NEAR(walkerObject.transform().position().z, 50, walker.pointToPointThreshold + 3);
    // More than ten frames shows that the walker covered the 50 units on foot rather than jumping
    // to the goal.
    EXPECT_GT(frames, 10);
}

TEST_F(MenuStageWalkTest, TheStageTellsEachActorsArrivalAndARegistrationWaitsForTheNextStop) {
    PointsManagerNew& player = makeWalk({2, -1}, "player");
    auto& idle = engine.createObject("timer", &list->gameObject()).addComponent<IdelNew>();
    idle.group = -1;
    // Equal bounds take the chance out of the interval, so the idle lasts 0.5 s, or 30 frames.
    idle.minInterval = idle.maxInterval = 0.5f;
    // Must come before the guard's makeWalk, which points the list at the guard's points.
    list->wayPoints[1] = engine::Ref<PointNew>(&idle);
    PointsManagerNew& guard = makeWalk({2}, "guard");
    auto& stage = engine.createObject("stage").addComponent<TopMenuAnimationsNew>();
    stage.player = engine::Ref<PointsManagerNew>(&player);
    stage.enemy = engine::Ref<PointsManagerNew>(&guard);
    ASSERT_EQ(TopMenuAnimationsNew::Instance(), &stage);
    engine.step(kDt);

    stage.StartPlayIdleRummagesAnimation();
    EXPECT_TRUE(player.enabled());
    EXPECT_TRUE(guard.enabled());
    engine.stepFrames(30, kDt);
    int playerStops = 0, guardStops = 0;
    const auto playerHandle = stage.AddPlayerOnStopEvent([&] { ++playerStops; });
    stage.AddEnemyOnStopEvent([&] { ++guardStops; });

    // Breaks both loops. The player moves from its looping point 0 to the idle at point 1 and
    // stops only when that runs out.
    stage.OnNewGameStart();
    // The guard's list has no stop point: it stops at once; the player walks on.
    EXPECT_EQ(guardStops, 1);
    EXPECT_EQ(playerStops, 0);
    int frames = 0;
    while (playerStops == 0 && frames++ < 120) {
        engine.step(kDt);
    }
    EXPECT_EQ(playerStops, 1);
    // 0.5 s at 60 frames a second is 30 steps; two frames of slack cover the step on which the
    // timer starts and ends.
    EXPECT_NEAR(frames, 30, 2);

    // Registered after the stop: nothing until the next walk stops.
    int late = 0;
    const auto lateHandle = stage.AddPlayerOnStopEvent([&] { ++late; });
    engine.stepFrames(5, kDt);
    EXPECT_EQ(late, 0);
    stage.RemovePlayerOnStopEvent(playerHandle);
    // Removing the same handle twice must do no harm, and in particular must leave the later
    // registration in place.
    stage.RemovePlayerOnStopEvent(playerHandle);
    stage.StartPlayIdleRummagesAnimation();
    stage.OnNewGameStart();
    // 40 frames outlast the 30 of the idle, so this second walk has stopped by now: the late
    // handler ran once and the removed one stayed at 1.
    engine.stepFrames(40, kDt);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(playerStops, 1);
    stage.RemovePlayerOnStopEvent(lateHandle);
}

TEST_F(MenuStageWalkTest, TheFollowerHoldsTheActorsClipsAfterAddsAndRemoves) {
    auto& actor = engine.createObject("actor").addComponent<engine::Animation>();
    auto& follower = engine.createObject("follower").addComponent<engine::Animation>();
    auto& ctrl = engine.createObject("ctrl").addComponent<PointAnimationCtrlNew>();
    ctrl.anim = engine::Ref<engine::Animation>(&actor);
    ctrl.follow = engine::Ref<engine::Animation>(&follower);
    engine.step(kDt);
    for (const char* path :
         {"Animations/Character/run", "Animations/Character/jump", "Animations/Character/roll"}) {
        ctrl.AddClip(path);
        // The second add of a clip must not count again, nor the second remove below take away
        // another: three clips less one leaves two on both actor and follower.
        ctrl.AddClip(path);
    }
    ctrl.RemoveClip("Animations/Character/jump");
    ctrl.RemoveClip("Animations/Character/jump");
    EXPECT_EQ(actor.getClipCount(), follower.getClipCount());
    EXPECT_EQ(actor.getClipCount(), 2);
    for (const char* name : {"run", "roll"}) {
        // A clip's state is named after the last part of its path, so "Animations/Character/run"
        // is found as "run".
        EXPECT_NE(actor.state(name), nullptr) << name;
        EXPECT_NE(follower.state(name), nullptr) << name;
    }
    ctrl.Play("run");
    // Stop reaches only the actor; the follower goes on with the clip that Play gave to both.
    ctrl.Stop();
    EXPECT_FALSE(actor.isPlaying());
    EXPECT_TRUE(follower.isPlaying("run"));
}

// The clip chosen at each clip start of a sequence, over the given frames.
template <class Mode, class Chosen>
std::vector<Chosen> clipStarts(engine::Engine& engine, Mode& mode, int frames, Chosen Mode::*chosen) {
    // The sequence must already be playing: the first entry is the choice made before any frame is
    // stepped.
    std::vector<Chosen> starts{mode.*chosen};
    float left = mode.animationTime;
    for (int i = 0; i < frames; ++i) {
        engine.step(kDt);
        // The time left falls during a clip and is refilled when the next begins, so a rise marks
        // a start. Going from 0.01 to 0.6, for instance, records one; a repeat of the same clip is
        // caught too, which comparing the choices would miss.
        if (mode.animationTime > left) {
            starts.push_back(mode.*chosen);
        }
        left = mode.animationTime;
    }
    return starts;
}

TEST_F(MenuStageWalkTest, AnOrderSequencePlaysItsClipsOnceThenRepeatsTheLast) {
    auto& anim = engine.createObject("actor").addComponent<engine::Animation>();
    auto& order = engine.createObject("order").addComponent<OrderModeNew>();
    order.anim = engine::Ref<engine::Animation>(&anim);
    order.orders = {"Animations/Character/dodgeLeft", "Animations/Character/landing",
                    "Animations/Character/jump"};
    engine.step(kDt);
    order.StartPlayIdleRummagesAnimation();
    EXPECT_TRUE(order.isPlay);
    EXPECT_EQ(anim.getClipCount(), 3);
    const auto starts = clipStarts(engine, order, 150, &OrderModeNew::selectIndex);
    // Five starts guarantee at least two repeats of the last clip after 0, 1, 2, and make the
    // range of three below valid.
    ASSERT_GE(starts.size(), 5u);
    EXPECT_EQ(std::vector<int>(starts.begin(), starts.begin() + 3), (std::vector<int>{0, 1, 2}));
    for (std::size_t i = 3; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i], 2) << "start " << i;
    }
    EXPECT_TRUE(anim.isPlaying("jump"));

    // Stopped, the clip plays out and the routine ends at its boundary.
    order.StopPlayIdleRummagesAnimation();
    EXPECT_FALSE(order.isPlay);
    // Starting added the three clips to the actor and stopping takes them off again, before any
    // further frame is stepped.
    EXPECT_EQ(anim.getClipCount(), 0);
    engine.stepFrames(3, kDt);
    EXPECT_FALSE(order.animationRoutine.valid());
    EXPECT_EQ(order.selectIndex, -1);
}

TEST_F(MenuStageWalkTest, ARandomSequenceOfTwoClipsAlternates) {
    // A fixed seed makes the picks the same on each run.
    engine::Random::seed(3);
    auto& anim = engine.createObject("actor").addComponent<engine::Animation>();
    auto& random = engine.createObject("random").addComponent<RandomModeNew>();
    random.anim = engine::Ref<engine::Animation>(&anim);
    random.idelRummages = {"Animations/Character/dodgeLeft", "Animations/Character/dodgeRight"};
    engine.step(kDt);
    random.StartPlayIdleRummagesAnimation();
    const auto starts = clipStarts(engine, random, 200, &RandomModeNew::selectClip);
    ASSERT_GT(starts.size(), 8u);
    // A clip is never picked twice running, which with just two to choose from means strict
    // alternation.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_NE(starts[i], starts[i - 1]) << "start " << i;
    }
}

} // namespace
