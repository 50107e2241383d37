/*
 * Checks the controller that lays pieces ahead of the runner: how far it lays, when it forces
 * chests and transitions, and how it switches track, music and difficulty. Most tests stock a
 * track with forty pieces, start it with begin() and move the runner with runTo, then compare the
 * laid end and the list of active pieces. Stock matters because a piece is not offered again while
 * it is laid. Distances are in track units, and the laid end is the z at which the next piece will
 * start.
 */
#include "TrackFixture.h"
#include "engine/core/Log.h"
#include "game/core/FlagObjectNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/track/TrackObjectNew.h"

#include <cmath>

namespace {

class TrackLayingTest : public TrackFixture {};

TEST_F(TrackLayingTest, LaysToTheNextPieceEndPastTheLookAhead) {
    auto& track = makeTrack();
    for (int i = 0; i < 40; ++i) {
        addPiece(track, 100);
    }
    auto& ctrl = begin();
    for (float z : {0.0f, 50.0f, 100.0f, 1234.0f, 2999.5f, 5000.0f, 9001.0f}) {
        runTo(ctrl, z);
        // Laying goes on until the end is at least 700 ahead, and stops at a piece border. With
        // the runner at 1234 the target is 1934, so the end is 2000.
        EXPECT_FLOAT_EQ(ctrl.TrackPieceZ(), 100 * std::ceil((z + 700) / 100)) << "runner at " << z;
        for (auto& p : ctrl.LstActivePiece) {
            EXPECT_GE(p->EndZ(), z - 2000) << "a piece far behind stays laid";
        }
    }
}

TEST_F(TrackLayingTest, EnoughTrackLaidChangesNothing) {
    auto& track = makeTrack();
    for (int i = 0; i < 40; ++i) {
        addPiece(track, 100);
    }
    auto& ctrl = begin();
    runTo(ctrl, 3000);
    auto before = ctrl.LstActivePiece.size();
    // Far behind pieces would go at a clean-up; a call with enough track does none.
    ctrl.LayTracksUpTo(100000 - 100000, 0, false);
    EXPECT_EQ(ctrl.LstActivePiece.size(), before);
}

// Pairs a piece length with the place where the chest must land: the first multiple of the length
// at or past 3500. For 130 that is 27 * 130 = 3510, as 26 pieces reach only 3380.
struct ChestCase {
    float pieceLength;
    float chestAt;
};

class ChestTest : public TrackFixture, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestTest, ChestIsForcedAtTheFirstLayingPointAtOrPast3500) {
    auto [length, chestAt] = GetParam();
    auto& track = makeTrack();
    for (int i = 0; i < 40; ++i) {
        addPiece(track, length);
    }
    auto& chest = addPiece(track, length, TrackPieceTypeNew::ChestNew);
    auto& ctrl = begin();
    // The chest is laid about 700 ahead, when the runner is near 2800. Running on to 3550 shows
    // that it keeps its place.
    for (float z = 0; z < 3600; z += 50) {
        runTo(ctrl, z);
        // Past the chest the rule looks at the next one, so the comparison with 3200, which is
        // 3500 less 300, holds only up to here.
        if (ctrl.TrackPieceZ() <= chestAt) {
            EXPECT_TRUE(ctrl.AllowFlypack() == (ctrl.TrackPieceZ() < 3200))
                << "laid end " << ctrl.TrackPieceZ();
        }
    }
    EXPECT_FLOAT_EQ(chest.Z(), chestAt);
    EXPECT_EQ(ctrl.nextChestIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ChestTest, ::testing::Values(ChestCase{100, 3500}, ChestCase{130, 3510}));

TEST_F(TrackLayingTest, SubSceneWithoutChestsPassesTheChestAndGoesOn) {
    // minLength 4000 lies past the chest position of 3500, so the missing chest is met before a
    // transition may come. The second sub-scene's 4000 units are not used up by 6000, so the id
    // stays at 1.
    auto subs = nlohmann::ordered_json::array(
        {{{"order", 0}, {"mainMusic", "a"}, {"minLength", 4000}, {"maxLength", 5000}},
         {{"order", 1}, {"mainMusic", "b"}, {"minLength", 4000}, {"maxLength", 5000}}});
    auto& track = makeTrack("Test", 0, subs);
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 40; ++i) {
            addPiece(track, 100, TrackPieceTypeNew::Normal, s);
        }
        addPiece(track, 100, TrackPieceTypeNew::SubsceneTransition, s);
    }
    auto& ctrl = begin();
    for (float z = 0; z < 6000; z += 100) {
        runTo(ctrl, z);
    }
    EXPECT_EQ(ctrl.nextChestIndex, 1);
    EXPECT_EQ(track.currentSubSceneId, 1) << "the transition still comes after the chest position";
}

TEST_F(TrackLayingTest, ForcedTransitionSwitchesSubSceneAndMusicAt360Before) {
    auto subs = nlohmann::ordered_json::array(
        {{{"order", 0}, {"mainMusic", "newyork_avenue"}, {"minLength", 1000}, {"maxLength", 1500}},
         {{"order", 1}, {"mainMusic", "paris_seine"}, {"minLength", 1000}, {"maxLength", 1500}}});
    auto& speakers = engine.createObject("AudioPlayer");
    // Held inactive until the list of music is filled, so that the player wakes with both clips.
    speakers.setActive(false);
    auto& player = speakers.addComponent<AudioPlayerNew>();
    for (const char* clip : {"Audio/Music/newyork_avenue", "Audio/Music/paris_seine"}) {
        player.musics.push_back({.clipPath = clip, .loop = true});
    }
    speakers.setActive(true);
    engine::Random::seed(7); // the player drew its volumes: the track's draws start over
    auto& track = makeTrack("Test", 0, subs);
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 40; ++i) {
            addPiece(track, 100, TrackPieceTypeNew::Normal, s);
        }
        addPiece(track, 100, TrackPieceTypeNew::SubsceneTransition, s);
    }
    auto& ctrl = begin();
    EXPECT_EQ(player.CurrentMusicName(), "newyork_avenue");
    float z = 0;
    // lastSubsceneZ stays 0 until a transition is laid; the limit on z ends the loop if none
    // comes.
    while (ctrl.lastSubsceneZ == 0 && z < 3000) {
        runTo(ctrl, z += 10);
    }
    ASSERT_GT(ctrl.lastSubsceneZ, 1500);
    EXPECT_LE(ctrl.lastSubsceneZ, 1700) << "forced once past maxLength";
    EXPECT_EQ(track.currentSubSceneId, 1);
    // The transition is laid up to 700 ahead, so the point 360 before it still lies in front of
    // the runner. For a change at 1600 it would be 1240, with the runner near 900.
    float switchAt = ctrl.lastSubsceneZ - 360;
    // One unit short of the switch the old music must still play, which pins the border.
    runTo(ctrl, switchAt - 1);
    EXPECT_EQ(player.CurrentMusicName(), "newyork_avenue");
    runTo(ctrl, switchAt);
    // A cross-fade: the old music fades down and pauses before the new one takes over.
    engine.stepFrames(90, 1.0f / 60);
    EXPECT_EQ(player.CurrentMusicName(), "paris_seine");
    // The player is held statically and would otherwise reach into the next test.
    AudioPlayerNew::ResetForTests();
}

TEST_F(TrackLayingTest, EasyTrackAfterDeathKeepsThePieceUnderfootUnlessAsked) {
    for (bool cleanFoot : {false, true}) {
        SCOPED_TRACE(cleanFoot);
        auto& track = makeTrack(cleanFoot ? "B" : "A");
        for (int i = 0; i < 40; ++i) {
            addPiece(track, 100, TrackPieceTypeNew::Normal, 0,
                     i < 12 ? TrackPieceDifficulty::Easy : TrackPieceDifficulty::Medium);
        }
        auto& ctrl = begin();
        runTo(ctrl, 1050);
        TrackPieceNew* underfoot = nullptr;
        for (auto& p : ctrl.LstActivePiece) {
            // The runner stands in the middle of the piece from 1000 to 1100, so strict
            // comparisons find exactly one.
            if (p->Z() < 1050 && 1050 < p->EndZ()) {
                underfoot = p.get();
            }
        }
        ASSERT_NE(underfoot, nullptr);
        ctrl.LayEasyPiece(cleanFoot);
        bool kept = false;
        for (auto& p : ctrl.LstActivePiece) {
            kept |= p.get() == underfoot;
            // Everything from the end of that piece onward must be easy. Reaching 1050 + 700 takes
            // seven or eight pieces, and twelve easy ones are in stock.
            if (p->Z() >= 1100) {
                EXPECT_EQ(p->Difficulty, TrackPieceDifficulty::Easy);
            }
        }
        EXPECT_EQ(kept, !cleanFoot);
        EXPECT_GE(ctrl.TrackPieceZ(), 1750);
        // Both rounds share one engine, so the track and the controller are removed before the
        // next round builds its own. The pieces are let go first, while the track that owns them
        // still exists.
        ctrl.DeactivateTrackPieces();
        engine.destroyImmediate(track.gameObject());
        engine.destroyImmediate(ctrl.gameObject());
    }
}

TEST_F(TrackLayingTest, ZeroLengthPieceIsRefusedAndLayingEnds) {
    auto& track = makeTrack();
    engine::LogCapture log;
    // A piece without length would leave the laid end where it was, and laying toward a target
    // could go on forever. It is therefore turned away at registration.
    auto& flat = addPiece(track, 0);
    addPiece(track, 100);
    auto& ctrl = begin();
    EXPECT_FALSE(flat.registered());
    EXPECT_TRUE(log.contains("has no length"));
    runTo(ctrl, 0); // one real piece: lays it, then runs out without hanging
    EXPECT_FLOAT_EQ(ctrl.TrackPieceZ(), 100);
    EXPECT_TRUE(log.contains("剩余块不足"));
}

TEST_F(TrackLayingTest, JetpackCorridorNeverLaysAPieceTwice) {
    auto& track = makeTrack();
    for (int i = 0; i < 40; ++i) {
        addPiece(track, 100);
    }
    auto& jet = addPiece(track, 500, TrackPieceTypeNew::Jetpack);
    addPiece(track, 100, TrackPieceTypeNew::Jetpacklanding);
    auto& ctrl = begin();
    runTo(ctrl, 0);
    float landing = ctrl.LayJetpackPieces(0, 3000);
    // The corridor begins at the laid end of 700 and its one piece of 500 takes it to 1200.
    // Filling 3000 would need that piece again, which would move it from under the runner.
    EXPECT_FLOAT_EQ(jet.Z(), 700);
    EXPECT_FLOAT_EQ(landing, 1200) << "one corridor piece only: the same one is not pulled forward again";
}

TEST_F(TrackLayingTest, LaneAndPositionCountTheTrackOffsetOnce) {
    auto& track = makeTrack();
    addPiece(track, 100);
    auto& ctrl = begin();
    track.transform().setPosition({500, 0, 0});
    // Lane x is measured from the left lane, giving 0, 20 and 40, and must not contain the track's
    // own shift of 500.
    EXPECT_FLOAT_EQ(ctrl.GetTrackX(0), 0);
    EXPECT_FLOAT_EQ(ctrl.GetTrackX(2), 40);
    // The middle lane is 500 - 20 + 20 = 500; adding the shift in both calls would give 1000.
    EXPECT_FLOAT_EQ(ctrl.GetPosition(ctrl.GetTrackX(1), 30).x, 500);
}

TEST_F(TrackLayingTest, HiddenObstaclesComeBackWhenThePieceIsLaidAgain) {
    auto& track = makeTrack();
    auto& piece = addPiece(track, 100);
    auto& obstacle = engine.createObjectIn(engine.activeScene(), "barrier", &piece.gameObject());
    obstacle.addComponent<FlagObjectNew>();
    obstacle.transform().setLocalPosition({20, 4, 50});
    auto& late = engine.createObjectIn(engine.activeScene(), "late", &piece.gameObject());
    late.addComponent<FlagObjectNew>();
    late.setLayer(TrackPieceNew::kLateLayer);
    // At z 10 it lies within the cleared stretch, so only its layer can spare it.
    late.transform().setLocalPosition({0, 4, 10});
    for (int i = 0; i < 40; ++i) {
        addPiece(track, 100);
    }
    begin();
    piece.transform().setPosition({0, 0, 0});
    piece.DeactivateObstacles(100);
    // The second call meets an obstacle that is already hidden. It must not remember the hidden
    // height as the original, or the restore would leave the obstacle out of sight.
    piece.DeactivateObstacles(100);
    EXPECT_FLOAT_EQ(obstacle.transform().localPosition().y, TrackPieceNew::kHiddenY);
    EXPECT_FLOAT_EQ(late.transform().localPosition().y, 4);
    piece.RestoreHiddenObstacles();
    EXPECT_EQ(obstacle.transform().localPosition(), glm::vec3(20, 4, 50));
}

TEST_F(TrackLayingTest, CityQueries) {
    auto& a = makeTrack("A", 0);
    auto& b = makeTrack("B", 1);
    a.city->lockedTaskSet = 0;
    // Only city B opens at task set 4, so asking for 4 gives its order, 1, and asking for 3 gives
    // -1.
    b.city->lockedTaskSet = 4;
    auto& ctrl = begin();
    EXPECT_EQ(ctrl.GetCity(1), b.City());
    EXPECT_EQ(ctrl.GetCity(5), nullptr);
    EXPECT_EQ(ctrl.CurrentTaskSetChange(4), 1);
    EXPECT_EQ(ctrl.CurrentTaskSetChange(3), -1);
    // The search takes the lowest locked task set above the number given: above 1 that is B's 4.
    EXPECT_EQ(ctrl.NextTaskSetWithUnlockCity(1), b.City());
    EXPECT_EQ(ctrl.NextTaskSetWithUnlockCity(9), b.City()) << "none above: the highest";
}

TEST_F(TrackLayingTest, PortalEntryRestartsLayingBeyondTheOldEnd) {
    auto& a = makeTrack("A", 0);
    auto& b = makeTrack("B", 1);
    for (int i = 0; i < 40; ++i) {
        addPiece(a, 100);
        addPiece(b, 100);
    }
    auto& ctrl = begin();
    runTo(ctrl, 500);
    float end = ctrl.TrackPieceZ();
    // The target has to be set before the change, which reads it to find the next track.
    ctrl.nextTrackOrder = 1;
    ctrl.ChangeToNextCity(true);
    EXPECT_EQ(ctrl.CurrentTrack(), &b);
    EXPECT_FLOAT_EQ(ctrl.lastCityZ, end);
    // The runner at 500 leaves the end at 1200, so laying restarts at 1380. The gap keeps the new
    // city clear of the old pieces.
    EXPECT_FLOAT_EQ(ctrl.TrackPieceZ(), end + 180);
    EXPECT_TRUE(ctrl.LstActivePiece.empty());
    auto& runner = engine.createObject("Runner");
    // 430 past the old end is 1630, which puts the character 250 beyond the start of the new
    // track.
    EXPECT_FLOAT_EQ(ctrl.SetCharacterPosition(runner.transform()), end + 430);
}

} // namespace
