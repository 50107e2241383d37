/*
 * Checks when a pickup may appear and which kind it is, by calling Choose with rising distances on
 * a manager of its own. Two limits work together: a common spacing after each pickup, and a
 * minimum distance for each kind. Choose returns an index into pickups, or -1 when nothing may
 * appear.
 */
#include "TrackFixture.h"

#include <limits>
#include <map>

namespace {

class SpawnTest : public TrackFixture {
protected:
    // Weights are given in the order of pickups and read without an end check, so a list needs one
    // number for each entry. The manager replaces the previous one, which ends references to it.
    SpawnUpgradeManagerNew& chooser(std::initializer_list<int> weights) {
        spawn_ = std::make_unique<SpawnUpgradeManagerNew>(11);
        auto w = weights.begin();
        for (auto* p : spawn_->pickups) {
            p->spawnProbability = *w++;
        }
        // The flypack's weight is kept in two places, which have to agree.
        spawn_->flypackSpawnProbability = spawn_->flypackPickup.spawnProbability;
        return *spawn_;
    }
    std::unique_ptr<SpawnUpgradeManagerNew> spawn_;
};

TEST_F(SpawnTest, FirstPickupAfter250MetresThenOnePer300) {
    auto& track = makeTrack();
    addPiece(track, 100);
    begin();
    auto& s = chooser({1, 0, 1, 1, 1});
    for (auto* p : s.pickups) {
        p->spawnDistanceMin = 0;
    }
    // A metre is 8 units: the first pickup needs more than 250 * 8 = 2000, later ones 300 * 8 =
    // 2400 more.
    EXPECT_EQ(s.Choose(2000), -1) << "250 m is 2000 units: not yet";
    EXPECT_GE(s.Choose(2001), 0);
    EXPECT_EQ(s.Choose(2001 + 1600), -1) << "200 m later: nothing";
    EXPECT_GE(s.Choose(2001 + 2401), 0);
}

TEST_F(SpawnTest, KindWaitsForItsMinimumDistance) {
    auto& track = makeTrack();
    addPiece(track, 100);
    begin();
    auto& s = chooser({0, 0, 5, 0, 0});
    s.superShoes.spawnDistanceMin = 10000;
    EXPECT_EQ(s.Choose(3000), 2);
    for (auto* p : s.pickups) {
        if (p != &s.superShoes) {
            p->spawnZ = 1e9f; // every other kind still within its own distance
        }
    }
    float spacingEnd = s.spawnZ;
    EXPECT_EQ(s.Choose(8000), -1);
    EXPECT_FLOAT_EQ(s.spawnZ, spacingEnd) << "no candidate: the spacing does not start anew";
    // The kind's own distance counts from its last choice at 3000, so it is free again past 13000.
    // At 8000 the common spacing, up to 5400, was already over.
    EXPECT_EQ(s.Choose(13001), 2);
}

TEST_F(SpawnTest, WeightlessKindsAndTheFlypackOutsideItsPlaceAreNeverChosen) {
    auto& track = makeTrack();
    addPiece(track, 100);
    begin(); // laid end 0: the flypack is allowed by the chest rule
    auto& s = chooser({1, 5, 2, 1, 0});
    auto& ctrl = TrackControllerNew::Instance();
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) {
        float z = 3000 + static_cast<float>(i) * 3000;
        for (auto* p : s.pickups) {
            // Clears each kind's own distance every round; the step of 3000 also exceeds the
            // common spacing of 2400. Only weights and the chest rule are left to decide.
            p->spawnZ = std::numeric_limits<float>::lowest();
        }
        // The first chest is due at 3500, so 3200 is where the flypack becomes barred. Odd rounds
        // test that, even rounds leave it free.
        ctrl.trackPieceZ = i % 2 ? 3200 : 0; // within 300 before the first chest
        int chosen = s.Choose(z);
        ++seen[chosen];
        if (i % 2) {
            EXPECT_NE(chosen, 1);
        }
        if (chosen == 1) {
            EXPECT_FLOAT_EQ(ctrl.lastFlypackSpawnZ, z);
        }
    }
    EXPECT_EQ(seen.count(4), 0u);
    EXPECT_EQ(seen.count(-1), 0u);
    EXPECT_GT(seen[1], 0);
}

} // namespace
