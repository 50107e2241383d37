/*
 * Drives the attachment collection with a coroutine that counts its begins, resets and steps and
 * records which stop flag ended it. A frame steps the engine and then updates the collection, and
 * the checks compare the counters across such frames. The last test uses the game's own collection
 * to see which ending a new run and the top menu ask for.
 */
#include "RunFixture.h"
#include "game/run/CharacterAttachmentCollectionNew.h"

#include <string>
#include <vector>

namespace {

// An attachment that runs until stopped and notes how it ended.
class FakeAttachment : public ICharacterAttachmentNew {
public:
    explicit FakeAttachment(bool pausesInFlight) : pausesInFlight_(pausesInFlight) {}
    StopFlagNew Stop() const override { return stop_; }
    void Stop(StopFlagNew flag) override { stop_ = flag; }
    void Resume() override { paused_ = false; }
    engine::Routine Begain() override { return run(); }
    engine::Routine& Current() override { return current_; }
    void Current(engine::Routine routine) override { current_ = std::move(routine); }
    bool ShouldPauseInFlypack() const override { return pausesInFlight_; }
    void Reset() override { ++resets; }
    void Pause() override { paused_ = true; }
    bool Paused() const override { return paused_; }
    void Paused(bool paused) override { paused_ = paused; }

    int begins = 0;
    int resets = 0;
    int steps = 0;
    std::vector<std::string> endings;

private:
    // Flags are cleared in the body, so a restart drops a stop request or pause left from before.
    // The stop flag is read after the awaited frame and after the count, so the step that ends the
    // routine is still in `steps`.
    engine::Routine run() {
        ++begins;
        stop_ = StopFlagNew::DONT_STOP;
        paused_ = false;
        for (;;) {
            co_await engine::nextFrame();
            ++steps;
            if (stop_ == StopFlagNew::STOP) {
                endings.push_back("ending");
                co_return;
            }
            if (stop_ == StopFlagNew::STOP_NO_ENDING) {
                endings.push_back("none");
                co_return;
            }
        }
    }
    bool pausesInFlight_;
    StopFlagNew stop_ = StopFlagNew::DONT_STOP;
    bool paused_ = false;
    engine::Routine current_;
};

class AttachmentTest : public RunFixture {
protected:
    void frame() {
        engine.step(kDt);
        collection.Update();
    }
    CharacterAttachmentCollectionNew collection;
    FakeAttachment board{true};
    FakeAttachment magnet{false};
};

// Adding an attachment that is still listed keeps the one entry, resets it and begins its routine
// afresh, hence two begins for one modifier.
TEST_F(AttachmentTest, SecondAddRestartsInPlace) {
    collection.Add(magnet);
    frame();
    collection.Add(magnet);
    EXPECT_EQ(collection.Modifiers().size(), 1u);
    EXPECT_EQ(magnet.resets, 1);
    frame();
    EXPECT_EQ(magnet.begins, 2);
}

TEST_F(AttachmentTest, StopFlagsEndOnTheNextStep) {
    struct Case {
        void (CharacterAttachmentCollectionNew::*stop)();
        const char* ending;
    };
    const Case table[] = {{&CharacterAttachmentCollectionNew::Stop, "ending"},
                          {&CharacterAttachmentCollectionNew::StopWithNoEnding, "none"}};
    for (const Case& k : table) {
        // A new attachment for each row, so `endings` can hold just the one entry of that row.
        FakeAttachment a{false};
        collection.Add(a);
        frame();
        (collection.*k.stop)();
        EXPECT_TRUE(collection.IsActive(&a)); // only the flag is set
        frame();
        EXPECT_FALSE(collection.IsActive(&a));
        EXPECT_EQ(a.endings, std::vector<std::string>{k.ending});
    }
}

TEST_F(AttachmentTest, FlightPausesOnlyThoseThatAskForIt) {
    collection.Add(board);
    collection.Add(magnet);
    frame();
    collection.PauseInFlypackMode();
    // Counted after the flight pause is set: board must stay at this number, while magnet gains
    // one step for each of the two frames.
    const int boardSteps = board.steps;
    const int magnetSteps = magnet.steps;
    frame();
    frame();
    EXPECT_EQ(board.steps, boardSteps);
    EXPECT_EQ(magnet.steps, magnetSteps + 2);
}

TEST_F(AttachmentTest, PausedAttachmentEndsInTheMenuWhenResumedFirst) {
    collection.Add(board);
    frame();
    collection.Pause();
    // What the menu does: resume, stop without ending, one step.
    collection.Resume();
    collection.StopWithNoEnding();
    frame();
    EXPECT_TRUE(collection.Modifiers().empty());
    EXPECT_EQ(board.endings, std::vector<std::string>{"none"});
}

// A paused routine is not advanced, so it does not reach the check of its stop flag and stays
// listed. This is why the menu resumes before it stops.
TEST_F(AttachmentTest, APausedAttachmentCannotEnd) {
    collection.Add(board);
    frame();
    collection.Pause();
    collection.Stop();
    frame();
    EXPECT_TRUE(collection.IsActive(&board));
}

TEST_F(AttachmentTest, RunControllerEndsAttachmentsInTheMenu) {
    GameNew& g = makeGame();
    g.Attachment().Add(board);
    g.Attachment().Update(); // its first step
    engine.step(kDt);
    g.StartNewRun();
    engine.stepFrames(3, kDt);
    EXPECT_EQ(board.endings, std::vector<std::string>{"ending"});
    g.Attachment().Add(magnet);
    g.Attachment().Update();
    engine.step(kDt);
    g.StartTopMenu();
    // No frame is stepped after StartTopMenu(), so that call has to carry the attachment through
    // to its end itself.
    EXPECT_EQ(magnet.endings, std::vector<std::string>{"none"});
    EXPECT_TRUE(g.Attachment().Modifiers().empty());
}

} // namespace
