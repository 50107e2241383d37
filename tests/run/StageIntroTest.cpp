// How the menu stage's runner ends a run's intro: at its arrival, or, when it has no way
// left to walk, as the run begins.
#include "RunFixture.h"
#include "game/screens/IdelNew.h"
#include "game/screens/PointListNew.h"
#include "game/screens/PointsManagerNew.h"
#include "game/screens/TopMenuAnimationsNew.h"

namespace {

class StageIntroTest : public RunFixture {
protected:
    ~StageIntroTest() override { TopMenuAnimationsNew::ResetInstance(); }

    // A stage whose runner idles in a loop and, when `walkSeconds` is above 0, then
    // walks that long to its run-start spot.
    void makeStage(float walkSeconds) {
        auto& points = engine.createObject("PlayerPoints");
        auto& list = points.addComponent<PointListNew>();
        auto& idle = engine.createObject("00", &points).addComponent<IdelNew>();
        idle.group = 2;
        list.wayPoints.emplace_back(&idle);
        if (walkSeconds > 0) {
            auto& walk = engine.createObject("01", &points).addComponent<IdelNew>();
            walk.group = -1;
            walk.minInterval = walk.maxInterval = walkSeconds;
            list.wayPoints.emplace_back(&walk);
        }
        auto& walker = engine.createObject("PlayerWalker").addComponent<PointsManagerNew>();
        walker.list = engine::Ref<PointListNew>(&list);
        walker.setEnabled(false);
        auto& stage = engine.createObject("Stage").addComponent<TopMenuAnimationsNew>();
        stage.player = engine::Ref<PointsManagerNew>(&walker);
    }

    // Frames from the run's start until the intro ends.
    int framesToIntroEnd() {
        GameNew& g = makeGame();
        g.StartTopMenu();
        engine.stepFrames(10, kDt);
        g.StartNewRun();
        int frames = 0;
        while (!g.IsIntroEnd && frames < 600) {
            engine.step(kDt);
            ++frames;
        }
        EXPECT_TRUE(g.IsInRunningMode());
        return frames;
    }
};

TEST_F(StageIntroTest, TheIntroEndsWhenTheStageRunnerArrivesAfterTheStartPan) {
    makeStage(3);
    EXPECT_NEAR(framesToIntroEnd(), 180, 2);
}

TEST_F(StageIntroTest, ARunnerWithNoWayToWalkLetsTheIntroEndAsTheRunBegins) {
    makeStage(0);
    // Without a camera rig the start pan takes 1 / 0.6 s; the running state's first frame
    // ends the intro.
    EXPECT_NEAR(framesToIntroEnd(), 100, 2);
}

} // namespace
