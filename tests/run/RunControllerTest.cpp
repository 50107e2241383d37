/*
 * Steps the run controller through simulated time and checks how it moves between intro, running,
 * death, checkpoint return and menu. Tests build on startRun, or on makeGame where no run is
 * needed, then raise runner events, send swipes or call the running state directly, and read back
 * flags, counters and task reports. Timing is counted in fixed 60ths of a second, so expected
 * values follow from the seconds stepped so far, including the two that startRun uses. Boards are
 * locals of a test, so the game has to let go of them before the test returns.
 */
#include "RunFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/run/DieNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/track/TrackControllerNew.h"

#include <filesystem>
#include <string>

namespace {

// A hoverboard that stays on until stopped.
class Board : public ICharacterAttachmentNew {
public:
    StopFlagNew Stop() const override { return stop; }
    void Stop(StopFlagNew flag) override { stop = flag; }
    void Resume() override {}
    engine::Routine Begain() override { return run(); }
    engine::Routine& Current() override { return current; }
    void Current(engine::Routine r) override { current = std::move(r); }
    bool ShouldPauseInFlypack() const override { return true; }
    void Reset() override {}
    void Pause() override {}
    bool Paused() const override { return false; }
    void Paused(bool) override {}
    engine::Routine run() {
        // Clears a STOP left from an earlier ride, so the same board can be started again.
        stop = StopFlagNew::DONT_STOP;
        // The flag is read once a frame, so a stop ends the routine on a later step and not inside
        // the Stop call.
        while (stop == StopFlagNew::DONT_STOP) {
            co_await engine::nextFrame();
        }
    }
    StopFlagNew stop = StopFlagNew::DONT_STOP;
    engine::Routine current;
};

class RunControllerTest : public RunFixture {
protected:
    GameNew& startRun() {
        makeGame();
        // A track controller with no track to lay, that can claim a tutorial track.
        track = &engine.createObject("Track").addComponent<TrackControllerNew>();
        // Both counters subscribe before StartNewRun, or the start of this first run would be
        // missed.
        game->OnGameStarted.subscribe([this] { ++started; });
        game->OnGameEnded.subscribe([this] { ++ended; });
        game->StartNewRun();
        // The pan takes about 1.67 s, so the run is already some 0.33 s into free running when a
        // test gets the game.
        stepSeconds(2); // the start pan lasts 1 / 0.6 s
        return *game;
    }
    // Raises the runner's event with no collision behind it. The game reacts inside the call, so
    // tests can check the outcome without stepping first.
    void hit() { runner->OnCriticalHit.raise(CharacterBase::CriticalHitType::Train); }

    TrackControllerNew* track = nullptr;
    int started = 0;
    int ended = 0;
};

TEST_F(RunControllerTest, IntroHandsOverToRunning) {
    GameNew& g = startRun();
    EXPECT_TRUE(g.IsInRunningMode());
    EXPECT_TRUE(g.IsIntroEnd);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(g.IsInGame.Value());
    const float z = g.RunnerPosition().z;
    stepSeconds(1);
    EXPECT_NEAR(g.RunnerPosition().z - z, 140, 3);
}

TEST_F(RunControllerTest, ABarrierInTheLaneStumblesAndKillsTheRunnerThroughItsOwnEvents) {
    GameNew& g = startRun();
    int stumbles = 0;
    g.OnCharacterStumble.subscribe([&](const std::string&) { ++stumbles; });
    const float z = g.RunnerPosition().z;
    auto& barrier = engine.createObject("barrier");
    barrier.setTag("HitBarrier");
    barrier.setLayer(engine::Layers::nameToLayer("Obstacle"));
    // The box is 100 deep and centred 80 ahead, so it spans z + 30 to z + 130. At about 140 units
    // a second the runner is on it within a quarter of a second, well inside the 1.5 s stepped.
    barrier.transform().setPosition({g.RunnerPosition().x, 6, z + 80});
    barrier.addComponent<engine::BoxCollider>().setSize({20, 12, 100});
    stepSeconds(1.5f);
    EXPECT_GE(stumbles, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(g.isDead);
    g.Attachment().helmetAttachment = nullptr;
}

TEST_F(RunControllerTest, FatalHitRunsTheDeathAndEndsInTheMenu) {
    GameNew& g = startRun();
    stepSeconds(1);
    hit();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(g.isDead);
    ASSERT_TRUE(DieNew::Instance());
    EXPECT_EQ(g.CurrentState(), DieNew::Instance());
    // Two seconds from startRun plus the one above: the duration includes the intro pan.
    EXPECT_NEAR(GameStatsNew::Instance().duration, 3, 0.1);
    // On the ground there is no fall: the offer comes after the half-second settle and,
    // with no offer to show, the decline follows at once.
    stepSeconds(0.45f);
    // 27 frames have passed since the hit, just short of the 30 that make half a second; the next
    // 9 carry it over.
    EXPECT_FALSE(DieNew::Instance()->OfferOpened());
    EXPECT_EQ(g.CurrentState(), DieNew::Instance());
    stepSeconds(0.15f);
    EXPECT_FALSE(g.CurrentState());
    EXPECT_TRUE(g.IsInTopMenu.Value());
    g.StartNewRun();
    // Checked before any step, because StartNewRun itself has to clear the death flag.
    EXPECT_FALSE(g.isDead);
    stepSeconds(2);
    EXPECT_TRUE(g.IsInRunningMode());
}

TEST_F(RunControllerTest, HeadstartWhileDeadDoesNothing) {
    GameNew& g = startRun();
    int turbo = 0;
    g.OnTurboHeadstartInput.subscribe([&] { ++turbo; });
    g.Megaheadstart();
    EXPECT_EQ(turbo, 1);
    hit();
    g.Megaheadstart();
    EXPECT_EQ(turbo, 1);
}

TEST_F(RunControllerTest, TutorialTrackReturnsToTheCheckPoint) {
    GameNew& g = startRun();
    // With this flag set, the same hit leads back to the checkpoint and leaves isDead false.
    track->IsRunningOnTutorialTrack = true;
    hit();
    EXPECT_TRUE(g.GoingBackToCheckpoint());
    EXPECT_TRUE(running->Pause());
    hit(); // ignored while going back
    stepSeconds(0.8f);
    // The pause lifts before the return is over: it is gone by 0.8 s, while the return is only
    // checked as finished at 1.9 s.
    EXPECT_FALSE(running->Pause());
    stepSeconds(1.1f);
    EXPECT_FALSE(g.GoingBackToCheckpoint());
    EXPECT_TRUE(g.IsInRunningMode());
    EXPECT_FALSE(g.isDead);
}

TEST_F(RunControllerTest, HoverboardAbsorbsTheHit) {
    GameNew& g = startRun();
    Board board;
    g.Attachment().helmetAttachment = &board;
    g.Attachment().Add(board);
    // Gets the board's routine under way before the hit. Its first statement sets DONT_STOP, so a
    // STOP given earlier would be overwritten.
    engine.step(kDt);
    hit();
    EXPECT_FALSE(g.isDead);
    EXPECT_EQ(board.stop, StopFlagNew::STOP);
    EXPECT_TRUE(g.IsInRunningMode());
    // One more frame lets the routine see STOP and finish, which takes the board off the active
    // attachments.
    engine.step(kDt);
    EXPECT_FALSE(g.Attachment().IsActive(&board));
    // The board dies with this scope while the game lives on in the fixture, so the pointer must
    // not outlast it.
    g.Attachment().helmetAttachment = nullptr;
}

TEST_F(RunControllerTest, ClocksStandStillDuringAPurchaseAndThePause) {
    GameNew& g = startRun();
    stepSeconds(10);
    const float speed = g.currentLevelSpeed;
    SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME = true;
    stepSeconds(10);
    EXPECT_FLOAT_EQ(g.currentLevelSpeed, speed);
    // The flag is static and would carry over into later tests if left set.
    SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME = false;
    g.TriggerPause(true);
    const float z = g.RunnerPosition().z;
    stepSeconds(5);
    EXPECT_FLOAT_EQ(g.RunnerPosition().z, z);
    g.TriggerPause(false);
    stepSeconds(1);
    EXPECT_GT(g.currentLevelSpeed, speed);
    // 2 s of start, 10 s of running and 1 s after the pause make 13; the 10 s purchase and the 5 s
    // pause add nothing.
    EXPECT_NEAR(reportsOf(TaskTargetNew::TimeDeath), 13, 1);
}

TEST_F(RunControllerTest, LandingSurfaces) {
    startRun();
    using P = RunningBase::RunPositions;
    const std::pair<const char*, P> table[] = {{"HitTrain", P::train},
                                               {"Station", P::station},
                                               {"HitMovingCar", P::movingCar},
                                               {"Ground", P::ground},
                                               {"Untagged", P::ground}};
    int streakBeforeGround = -1;
    for (auto [tag, position] : table) {
        // Reads the streak just before the first ground entry ends it. The -1 marks it as unread,
        // so the second ground entry, Untagged, can't replace it with 0.
        if (position == P::ground && streakBeforeGround < 0) {
            streakBeforeGround = reportsOf(TaskTargetNew::LandOnTrainInRow);
        }
        running->ApplyGroundTag(tag, nullptr);
        EXPECT_EQ(running->currentRunPosition, position) << tag;
    }
    EXPECT_EQ(streakBeforeGround, 2);
    EXPECT_EQ(reportsOf(TaskTargetNew::LandOnTrainInRow), 0) << "plain ground ends the streak";

    // Looking down from where the feet touch the roof of a train.
    auto& train = engine.createObject("train");
    train.setTag("HitTrain");
    // Centred at height 10 and 20 tall, the box has its roof at 20, exactly the height of the
    // point passed below. The table left the position at ground, so train can only come from this
    // lookup.
    train.transform().setPosition({0, 10, 500});
    train.addComponent<engine::BoxCollider>().setSize({14, 20, 80});
    running->UpdateGroundTag({0, 20, 500});
    EXPECT_EQ(running->currentRunPosition, P::train);
}

TEST_F(RunControllerTest, RidingBoardCountsEachTrainOnce) {
    GameNew& g = startRun();
    Board board;
    g.Attachment().helmetAttachment = &board;
    g.Attachment().Add(board);
    auto& train = engine.createObject("train").addComponent<engine::BoxCollider>();
    auto& other = engine.createObject("other").addComponent<engine::BoxCollider>();
    // Landing on train, train, other gives two distinct trains but three landings in a row.
    for (auto* c : {&train, &train, &other}) {
        running->LandedOnTrain(c);
    }
    EXPECT_EQ(GameStatsNew::Instance().grindedTrains, 2);
    EXPECT_EQ(reportsOf(TaskTargetNew::LandOnTrainInRow), 3);
    // Drops the active board while it still exists.
    g.Attachment().Reset();
    g.Attachment().helmetAttachment = nullptr;
}

TEST_F(RunControllerTest, SwipesSteerTheRunner) {
    GameNew& g = startRun();
    input->synthetic().swipe(engine::SwipeDirection::Right);
    stepSeconds(0.5f);
    EXPECT_EQ(g.RunnerLane(), 2);
    input->synthetic().swipe(engine::SwipeDirection::Up);
    engine.stepFrames(4, kDt);
    EXPECT_FALSE(runner->IsGrounded.Value());
    // On a stair a jump swipe does nothing.
    stepSeconds(1.5f);
    running->StartDownstair(100, 0.5f);
    input->synthetic().swipe(engine::SwipeDirection::Up);
    // Two frames more than the earlier jump was given to leave the ground, so a jump that got
    // through would show.
    engine.stepFrames(6, kDt);
    EXPECT_TRUE(runner->IsGrounded.Value());
    running->EndDownstair();
}

TEST_F(RunControllerTest, StoppingTheRunSavesAChangedProfile) {
    GameNew& g = makeGame();
    auto& profile = PlayerInfoNew::Instance();
    profile.hasSubscribed(true);
    // Without unsaved changes here, the clean profile checked below would prove nothing.
    ASSERT_TRUE(profile.IsDirty());
    g.setEnabled(false);
    EXPECT_FALSE(profile.IsDirty());
    const std::string saved = PlayerInfoNew::GetSavePath();
    // The save may land in either of two slots, so one existing file is enough.
    EXPECT_TRUE(std::filesystem::exists(saved + ".0") || std::filesystem::exists(saved + ".1"));
}

TEST_F(RunControllerTest, DoubleTapNeedsAnOwnedBoardAndTheTutorialDone) {
    GameNew& g = startRun();
    Board board;
    g.Attachment().helmetAttachment = &board;
    auto& profile = PlayerInfoNew::Instance();
    struct Case {
        int owned;
        int tutorialStep;
        bool starts;
    };
    // The starting case comes last because nothing in the loop removes the board; placed earlier,
    // it would still be active when a later case expects none.
    for (const Case& k : {Case{0, 1, false}, Case{1, 0, false}, Case{1, 1, true}}) {
        profile.SetUpgradeAmount(PropTypeNew::helmet, k.owned);
        profile.tutorialStep(k.tutorialStep);
        running->HandleDoubleTap();
        EXPECT_EQ(g.Attachment().IsActive(&board), k.starts) << k.owned << "/" << k.tutorialStep;
    }
    g.Attachment().Reset();
    g.Attachment().helmetAttachment = nullptr;
}

} // namespace
