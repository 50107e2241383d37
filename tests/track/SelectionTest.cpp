/*
 * Checks which piece the chooser offers for a given distance, set of force flags and list of
 * pieces already laid. The tests use a chooser of their own, loaded from the current sub-scene, so
 * they can query it without laying anything. begin() has to run before SetTrackPieces, because the
 * pieces register with their track during its engine step. Shuffling is tested first as a pure
 * function of clock ticks, then through the easy pieces that rely on it.
 */
#include "TrackFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

class SelectionTest : public TrackFixture {};

TEST(EasyShuffle, OneNumberPerClockTick) {
    struct Case {
        std::uint64_t ticks;
        std::vector<int> order;
    };
    // Ticks are 100 ns long, so the last case is 1970 plus one second. The test below sets the
    // clock to that same moment and expects the same order, 0 4 2 3 1.
    for (const Case& c : {Case{0, {0, 2, 1, 4, 3}}, Case{1, {1, 2, 4, 0, 3}},
                          Case{621355968000000000ull + 10'000'000ull, {0, 4, 2, 3, 1}}}) {
        std::vector<int> list = {0, 1, 2, 3, 4};
        TrackPieceControllerNew::Shuffle(list, TrackPieceControllerNew::ShuffleNumber(c.ticks));
        EXPECT_EQ(list, c.order) << "ticks " << c.ticks;
    }
    // A list of one has nothing to swap and must come back unchanged.
    std::vector<int> one = {7};
    TrackPieceControllerNew::Shuffle(one, 12345);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(SelectionTest, EasyPiecesComeInTheClocksShuffledOrder) {
    auto& track = makeTrack();
    std::vector<TrackPieceNew*> easy;
    for (int i = 0; i < 5; ++i) {
        auto& p = addPiece(track, 100, TrackPieceTypeNew::Normal, 0, TrackPieceDifficulty::Easy);
        p.zMinimum = static_cast<float>(i); // registration keeps them in this order
        easy.push_back(&p);
    }
    begin();
    TrackPieceControllerNew chooser;
    chooser.SetTrackPieces(track.CurrentSubScene());
    // The clock takes microseconds and stands still during the loop. All five calls thus see one
    // shuffled order, and the index walks through it.
    engine::Clock::setFake(1'000'000, 0); // one second after 1970: ticks 621355968010000000
    TrackPieceControllerNew::PieceList none;
    std::vector<TrackPieceNew*> got;
    for (int i = 0; i < 5; ++i) {
        got.push_back(chooser.GetEasyPiece(i, none));
    }
    // Five easy pieces have indices 0 to 4; an index past the end gives null instead of wrapping
    // around.
    EXPECT_EQ(chooser.GetEasyPiece(5, none), nullptr);
    // The clock is global, so the real one is restored before the test ends.
    engine::Clock::useSystem();
    std::vector<TrackPieceNew*> expected = {easy[0], easy[4], easy[2], easy[3], easy[1]};
    EXPECT_EQ(got, expected);
}

TEST_F(SelectionTest, WeightsWindowsAndExclusions) {
    auto& track = makeTrack();
    auto& heavy = addPiece(track, 100);
    heavy.probability = 3;
    auto& light = addPiece(track, 100);
    auto& never = addPiece(track, 100);
    never.probability = 0;
    auto& later = addPiece(track, 100);
    later.zMinimum = 500;
    begin();
    TrackPieceControllerNew chooser;
    chooser.SetTrackPieces(track.CurrentSubScene());
    TrackPieceControllerNew::PieceList none;
    RandomFactor f;
    std::map<TrackPieceNew*, int> seen;
    for (int i = 0; i < 4000; ++i) {
        ++seen[chooser.GetRandomPiece(0, f, none)];
    }
    EXPECT_EQ(seen.count(&never), 0u);
    EXPECT_EQ(seen.count(&later), 0u) << "its window starts ahead";
    // About 3000 draws go to heavy and 1000 to light. The ratio scatters by roughly 0.11, so 0.4
    // leaves more than three standard deviations of room.
    EXPECT_NEAR(static_cast<double>(seen[&heavy]) / seen[&light], 3.0, 0.4);
    TrackPieceControllerNew::PieceList laid = {&heavy, &light};
    // What remains at distance 0 is a piece of weight 0 and one whose window opens at 500, so
    // neither can step in.
    EXPECT_EQ(chooser.GetRandomPiece(0, f, laid), nullptr) << "laid pieces are never offered";
    // At 600 the last window is open and its piece is the only candidate left, which makes the
    // draw certain.
    EXPECT_EQ(chooser.GetRandomPiece(600, f, laid), &later);
}

TEST_F(SelectionTest, ForcedKindsAndTheirAbsence) {
    auto& track = makeTrack();
    auto& normal = addPiece(track, 100);
    auto& portal = addPiece(track, 100, TrackPieceTypeNew::CityTransition);
    auto& chest = addPiece(track, 100, TrackPieceTypeNew::ChestNew);
    begin();
    TrackPieceControllerNew chooser;
    chooser.SetTrackPieces(track.CurrentSubScene());
    TrackPieceControllerNew::PieceList none;
    RandomFactor f;
    f.ChangeCity = f.ChangeCityForce = true;
    // Repeated because a draw that still included the normal piece could return the portal once by
    // luck.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(chooser.GetRandomPiece(0, f, none), &portal);
    }
    f.Reset();
    f.PutChestForce = true;
    EXPECT_EQ(chooser.GetRandomPiece(0, f, none), &chest);
    TrackPieceControllerNew::PieceList laid = {&chest};
    // A forced chest differs from a forced sub-scene change: chests exist here but are used up, so
    // the answer is null, whereas an empty transition list falls back to normal pieces.
    EXPECT_EQ(chooser.GetRandomPiece(0, f, laid), nullptr) << "no normal piece in place of a laid chest";
    f.Reset();
    f.ChangeSubScene = f.ChangeSubSceneForce = true; // no transition list: normal pieces decide
    EXPECT_EQ(chooser.GetRandomPiece(0, f, none), &normal);
}

TEST_F(SelectionTest, PiecesWhoseWindowLiesBehindEndTheScanForTheSubScene) {
    auto& track = makeTrack();
    auto& early = addPiece(track, 100);
    early.zMaximum = 300;
    early.zMaximumActive = true;
    auto& always = addPiece(track, 100);
    // A later start sorts this piece behind early, which leaves early at index 0.
    always.zMinimum = 10;
    begin();
    TrackPieceControllerNew chooser;
    chooser.SetTrackPieces(track.CurrentSubScene());
    TrackPieceControllerNew::PieceList none;
    RandomFactor f;
    // At 400 the window of early, which ended at 300, has passed, while that of the second piece
    // is open.
    EXPECT_EQ(chooser.GetRandomPiece(400, f, none), &always);
    EXPECT_EQ(chooser.LastNormalAddedIndex(), 0);
}

TEST_F(SelectionTest, PiecesByTypeInOrderThenDrawn) {
    auto& track = makeTrack();
    auto& a = addPiece(track, 100, TrackPieceTypeNew::Jetpack);
    auto& b = addPiece(track, 100, TrackPieceTypeNew::Jetpack);
    // Sorts b behind a, so that index 0 and index 1 have fixed answers.
    b.zMinimum = 1;
    begin();
    TrackPieceControllerNew chooser;
    chooser.SetTrackPieces(track.CurrentSubScene());
    EXPECT_EQ(chooser.GetPieceByType(TrackPieceTypeNew::Jetpack, 0), &a);
    EXPECT_EQ(chooser.GetPieceByType(TrackPieceTypeNew::Jetpack, 1), &b);
    // A negative index asks for a random draw, so either piece is right.
    auto* drawn = chooser.GetPieceByType(TrackPieceTypeNew::Jetpack, -1);
    EXPECT_TRUE(drawn == &a || drawn == &b);
    // Capturing starts just before the failing call, so the message can only come from there.
    engine::LogCapture log;
    EXPECT_EQ(chooser.GetPieceByType(TrackPieceTypeNew::Jetpacklanding, 0), nullptr);
    EXPECT_TRUE(log.contains("No PieceJetpacklanding"));
}

} // namespace
