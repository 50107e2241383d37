/*
 * Checks how the contents of a laid piece are switched on over several frames, and how the
 * components that pick among alternatives resolve. Most tests fill a piece with children, add
 * forty plain pieces as stock, lay the piece directly through the controller and step frames until
 * its queue is worked off. The hold table is tested alone, as a pure function of distance and a
 * static start index.
 */
#include "TrackFixture.h"
#include "game/track/RandomizerHoldNew.h"
#include "game/track/RandomizerOneNew.h"
#include "game/track/SelectorOffsetNew.h"
#include "game/track/SpawnUpgradeNew.h"

namespace {

class RandomizerTest : public TrackFixture {
protected:
    engine::GameObject& child(engine::GameObject& parent, const std::string& name, float z = 0) {
        auto& o = engine.createObjectIn(engine.activeScene(), name, &parent);
        o.transform().setLocalPosition({0, 0, z});
        return o;
    }
    // Counts direct children by their own flag, so the result does not depend on whether the
    // parent is active.
    int activeChildren(engine::GameObject& parent) {
        int n = 0;
        for (auto& c : parent.children()) {
            n += c->activeSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST(HoldTable, SequencesFromTheStartIndex) {
    RandomizerHoldNew::startIndex = 0;
    std::vector<int> blocks;
    for (int b = 0; b < 7; ++b) {
        // A block is 3000 units long; the extra 10 keeps each sample inside its block instead of
        // on the border.
        blocks.push_back(RandomizerHoldNew::IndexFor(static_cast<float>(b) * 3000 + 10));
    }
    EXPECT_EQ(blocks, (std::vector<int>{0, 1, 2, 3, 0, 4, 5}));
    EXPECT_EQ(RandomizerHoldNew::IndexFor(100), RandomizerHoldNew::IndexFor(2900));
    EXPECT_EQ(RandomizerHoldNew::IndexFor(3100), 1);
    // Start index 10 leads to entry 20, and one block further is entry 0 again, so the table holds
    // 21 entries.
    RandomizerHoldNew::startIndex = 10;
    EXPECT_EQ(RandomizerHoldNew::IndexFor(0), 3) << "entry 20";
    EXPECT_EQ(RandomizerHoldNew::IndexFor(3000), 0) << "wraps to entry 0";
    // The start index is static and would carry over into other tests in the same process.
    RandomizerHoldNew::startIndex = 0;
}

TEST_F(RandomizerTest, FourObjectsAreSwitchedOnPerFrame) {
    auto& track = makeTrack();
    auto& piece = addPiece(track, 100);
    for (int i = 1; i <= 9; ++i) {
        child(piece.gameObject(), "o" + std::to_string(i), static_cast<float>(i)).setActive(false);
    }
    for (int i = 0; i < 40; ++i) {
        addPiece(track, 100);
    }
    auto& ctrl = begin();
    ctrl.LayTrackPiece(piece); // wraps the piece and its nine children
    // Ten objects are queued, the piece and nine children, and go in batches of 4, 4 and 2. The
    // first batch runs within LayTrackPiece itself, which gives 3, 7 and then 9 active children.
    EXPECT_EQ(activeChildren(piece.gameObject()), 3) << "the piece itself was the first of four";
    engine.step(kDt);
    EXPECT_EQ(activeChildren(piece.gameObject()), 7);
    engine.step(kDt);
    EXPECT_EQ(activeChildren(piece.gameObject()), 9);
}

TEST_F(RandomizerTest, LateLayerObjectsComeLastAndOneOfThreeIsChosen) {
    auto& track = makeTrack();
    auto& piece = addPiece(track, 100);
    // At z 0 it lies in front of its siblings, so an order by z alone would switch it on in the
    // first batch. Only its layer can hold it back.
    auto& late = child(piece.gameObject(), "late", 0);
    late.setLayer(TrackPieceNew::kLateLayer);
    late.setActive(false);
    for (int i = 1; i <= 5; ++i) {
        child(piece.gameObject(), "o" + std::to_string(i), static_cast<float>(i) * 10).setActive(false);
    }
    auto& group = child(piece.gameObject(), "group", 70);
    group.addComponent<RandomizerOneNew>();
    for (int i = 0; i < 3; ++i) {
        child(child(group, "alt" + std::to_string(i)), "leaf");
    }
    for (int i = 0; i < 40; ++i) {
        addPiece(track, 100);
    }
    auto& ctrl = begin();
    ctrl.LayTrackPiece(piece);
    for (int f = 0; f < 2; ++f) {
        EXPECT_FALSE(late.activeSelf()) << "frame " << f;
        engine.step(kDt);
    }
    engine.step(kDt);
    EXPECT_TRUE(late.activeSelf());
    EXPECT_EQ(activeChildren(group), 1);
    // A leaf must follow its own alternative: visible below the chosen one, hidden through the
    // parent below the other two.
    for (auto& alt : group.children()) {
        EXPECT_EQ(alt->child(0)->activeInHierarchy(), alt->activeSelf());
    }
}

TEST_F(RandomizerTest, EmptyRandomizersChooseNothing) {
    auto& track = makeTrack();
    auto& piece = addPiece(track, 100);
    child(piece.gameObject(), "empty").addComponent<RandomizerOneNew>();
    auto& offset = child(piece.gameObject(), "offset");
    offset.transform().setLocalPosition({7, 1, 2});
    auto& sel = offset.addComponent<SelectorOffsetNew>();
    // With no offset allowed there is nothing to draw from, and the position must stay exactly as
    // it was, x included.
    sel.randomOffsets = {false, false, false};
    for (int i = 0; i < 40; ++i) {
        addPiece(track, 100);
    }
    auto& ctrl = begin();
    ctrl.LayTrackPiece(piece);
    engine.stepFrames(3, kDt);
    EXPECT_EQ(offset.transform().localPosition(), glm::vec3(7, 1, 2));
    // A single allowed entry makes the draw certain. The middle one means x 0, while y and z are
    // kept.
    sel.randomOffsets = {false, true, false};
    sel.ChooseRandomOffset();
    EXPECT_EQ(offset.transform().localPosition(), glm::vec3(0, 1, 2));
}

TEST_F(RandomizerTest, SpawnPointsResolveAfterEverythingElseFrontToBack) {
    auto& track = makeTrack();
    auto& piece = addPiece(track, 400);
    std::vector<SpawnUpgradeNew*> spawns;
    // The far point is created first, so spawns[0] is the one at 300 and spawns[1] the one at 100.
    // If points resolved in creation order, the far one would move spawnZ to 2450 and the near one
    // at 2100 would be refused.
    for (float z : {300.0f, 100.0f}) {
        auto& point = child(piece.gameObject(), "spawn", z);
        auto& s = point.addComponent<SpawnUpgradeNew>();
        s.magnetBooster = &child(point, "magnetBooster");
        s.gem = &child(point, "gem");
        spawns.push_back(&s);
    }
    for (int i = 0; i < 40; ++i) {
        addPiece(track, 100);
    }
    auto& ctrl = begin();
    auto& chooser = SpawnUpgradeManagerNew::Instance();
    chooser.Reseed(3);
    // All weights and own distances go to zero, and then one kind gets weight 1. That leaves the
    // common spacing as the only thing that can refuse a pickup.
    for (auto* p : chooser.pickups) {
        p->spawnProbability = 0;
        p->spawnDistanceMin = 0;
    }
    chooser.flypackSpawnProbability = 0;
    chooser.magnetBooster.spawnProbability = 1;
    chooser.spawnSpacing = 150;
    chooser.spawnZ = 0;
    // Moves the laid end, so the piece starts at 2000 and its points lie at 2100 and 2300.
    ctrl.trackPieceZ = 2000;
    ctrl.LayTrackPiece(piece);
    engine.stepFrames(3, kDt);
    // z 2100 first: it shows; z 2300 lies 200 on, beyond the spacing of 150.
    EXPECT_TRUE(spawns[1]->magnetBooster->activeSelf());
    EXPECT_FALSE(spawns[1]->gem->activeSelf());
    EXPECT_TRUE(spawns[0]->magnetBooster->activeSelf());
    // spawnZ holds the end of the spacing, not the place of the last pickup: after 2100 it was
    // 2250, which 2300 has passed.
    EXPECT_FLOAT_EQ(chooser.spawnZ, 2300 + 150);
}

} // namespace
