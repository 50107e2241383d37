/*
 * Checks where trains, animals and kicked objects are for a given runner position. Trains and
 * animals are placed from the runner's distance rather than from elapsed time, so the tests put
 * the runner at a z, step one frame and compare with a worked-out position. A GameNew has to
 * exist, and an object must be activated through its TrackObjectNew first.
 */
#include "TrackFixture.h"
#include "game/run/GameNew.h"
#include "game/track/KickedInFlyNew.h"
#include "game/track/MovingAnimalNew.h"
#include "game/track/MovingTrainNew.h"
#include "game/track/TrackObjectNew.h"

namespace {

class MoversTest : public TrackFixture {
protected:
    // Movers move only inside a run.
    void SetUp() override {
        TrackFixture::SetUp();
        engine.createObject("Game").addComponent<GameNew>();
    }
    void TearDown() override {
        TrackFixture::TearDown();
        GameNew::ResetInstance();
    }

    // The root is created inactive, so the carriage and the stop settings are in place before the
    // train wakes up.
    MovingTrainNew& train(float z, bool willStop = false, int stopAt = 0) {
        auto& root = engine.createObjectIn(engine.activeScene(), "Train", nullptr, false);
        root.transform().setPosition({0, 0, z});
        engine.createObjectIn(engine.activeScene(), "Carriage", &root);
        auto& t = root.addComponent<MovingTrainNew>();
        t.willStop = willStop;
        t.distanceWhenStop = stopAt;
        root.setActive(true);
        return t;
    }
    float childZ(MovingTrainNew& t) { return t.child->transform().position().z; }
    void stepAt(float z) {
        runnerAt(z);
        engine.step(kDt);
    }
};

// The carriage is as far beyond the train's place as the runner is before it: with the place at
// 300 and the runner at 100 it stands at 300 + 200 = 500, and both meet at 300.
TEST_F(MoversTest, TrainStartsTwiceItsDistanceAheadAndMeetsTheRunner) {
    auto& t = train(300);
    t.getComponent<TrackObjectNew>()->Activate();
    EXPECT_FLOAT_EQ(childZ(t), 600);
    stepAt(100);
    EXPECT_FLOAT_EQ(childZ(t), 500);
    stepAt(300);
    EXPECT_FLOAT_EQ(childZ(t), 300);
    t.getComponent<TrackObjectNew>()->Deactivate();
    EXPECT_FLOAT_EQ(t.child->transform().localPosition().y, -200);
}

TEST_F(MoversTest, StoppingTrainSlowsOverItsLast500AndStays) {
    auto& t = train(1000, true, 100);
    t.getComponent<TrackObjectNew>()->Activate();
    struct Step {
        float runner;
        float child;
    };
    // The distance left is 1000 - 100 - runner. Above 500 it is added in full: 900, then 600.
    // Below that it is scaled by distance / 500, so 250 left gives 250 * 0.5 = 125, and 0 left
    // stops the train at its place.
    for (Step s :
         {Step{0, 1000 + 900}, Step{300, 1000 + 600}, Step{650, 1000 + 250 * 0.5f}, Step{900, 1000}}) {
        stepAt(s.runner);
        EXPECT_NEAR(childZ(t), s.child, 0.01) << "runner at " << s.runner;
    }
    EXPECT_TRUE(t.hasStopped);
    stepAt(950);
    EXPECT_NEAR(childZ(t), 1000, 0.01);
}

// The far train moves on to 300 + (300 - 50) = 550. The near one would be at 250 but keeps its
// starting 300.
TEST_F(MoversTest, DeathFreezesOnlyWhatIsNear) {
    auto& near = train(150);
    auto& far = train(300);
    near.getComponent<TrackObjectNew>()->Activate();
    far.getComponent<TrackObjectNew>()->Activate();
    MovingONew::ActivateAutoPilot();
    stepAt(50);
    EXPECT_FLOAT_EQ(childZ(near), 300) << "frozen where it was";
    EXPECT_FLOAT_EQ(childZ(far), 300 + 250);
}

// The run-up is the runner's distance times speed 2, and the body waits at its own offset of 50
// while the run-up is larger.
TEST_F(MoversTest, AnimalWaitsUntilItsRunWouldReachItsPlace) {
    auto& root = engine.createObjectIn(engine.activeScene(), "Cow", nullptr, false);
    root.transform().setPosition({0, 0, 1000});
    auto& body = engine.createObjectIn(engine.activeScene(), "Body", &root);
    body.transform().setLocalPosition({0, 0, 50});
    auto& animal = root.addComponent<MovingAnimalNew>();
    animal.speed = 2;
    root.setActive(true);
    root.getComponent<TrackObjectNew>()->Activate();
    stepAt(970); // 30 away: 60 > 50, still waiting
    EXPECT_FLOAT_EQ(body.transform().localPosition().z, 50);
    stepAt(980); // 20 away: running, 40 ahead of its place
    EXPECT_FLOAT_EQ(body.transform().localPosition().z, 40);
}

// The end point is absolute: both starts finish at (100, 400, 2000) after 120 frames, with nothing
// added from where they began.
TEST_F(MoversTest, KickedObjectLandsAtTheSamePointWhateverItsStart) {
    for (glm::vec3 start : {glm::vec3(0, 0, 0), glm::vec3(20, 5, 900)}) {
        auto& o = engine.createObject("Kicked");
        o.transform().setPosition(start);
        auto& k = o.addComponent<KickedInFlyNew>();
        o.getComponent<TrackObjectNew>()->Activate();
        EXPECT_TRUE(k.BeTouched());
        engine.stepFrames(120, kDt);
        glm::vec3 end = o.transform().position();
        EXPECT_NEAR(end.x, 100, 0.01);
        EXPECT_NEAR(end.y, 400, 0.01);
        EXPECT_NEAR(end.z, 2000, 0.01);
    }
}

} // namespace
