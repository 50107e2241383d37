/*
 * Tests coins from the pool through lines and placeholders to the pickup. A line or placeholder
 * takes coins from the pool when its TrackObjectNew is activated and hands them back on
 * Deactivate, so the tests drive it through that component. The pool's counters show whether coins
 * were lost on the way. A pickup writes to the player's profile and the run's statistics, which
 * are shared instances and therefore reset around the tests.
 */
#include "TrackFixture.h"
#include "engine/io/PersistentData.h"
#include "game/core/PlayerInfoNew.h"
#include "game/track/CoinLineNew.h"
#include "game/track/CoinNew.h"
#include "game/track/CoinPlaceholderNew.h"
#include "game/track/CoinPoolNew.h"
#include "game/track/HelmetNew.h"
#include "game/track/TrackObjectNew.h"
#include "support/TempDir.h"

namespace {

class CoinTest : public TrackFixture {
protected:
    // A pickup reads the player's profile: one of the test's own in a scratch folder.
    void SetUp() override {
        // The path comes first, so that a profile created after the reset uses the scratch folder.
        engine::PersistentData::setPath(dir.path());
        PlayerInfoNew::ResetInstance();
        TrackFixture::SetUp();
        pool = &engine.createObject("CoinPool").addComponent<CoinPoolNew>();
        engine.step(kDt);
    }
    void TearDown() override {
        // The scene goes before the profile and the path, so nothing in it still runs when they
        // are reset.
        TrackFixture::TearDown();
        PlayerInfoNew::ResetInstance();
        engine::PersistentData::resetPath();
    }
    // Takes all n coins before returning the first. Returning each at once would hand out the same
    // coin again and leave one free coin instead of n.
    void fill(int n) {
        std::vector<TrackObjectNew*> taken;
        for (int i = 0; i < n; ++i) {
            taken.push_back(pool->GetCoin());
        }
        for (auto* c : taken) {
            pool->Put(*c);
        }
    }
    TempDir dir;
    CoinPoolNew* pool = nullptr;
};

TEST_F(CoinTest, PoolGrowsOnlyWhenEmpty) {
    auto* a = pool->GetCoin();
    auto* b = pool->GetCoin();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->numberOfActiveCoins, 2);
    pool->Put(*a);
    EXPECT_EQ(pool->GetCoin(), a) << "a free coin is reused";
    pool->Put(*a);
    pool->Put(*b);
    EXPECT_EQ(pool->numberOfActiveCoins, 0);
    // The high mark keeps the peak of 2 after both coins are back.
    EXPECT_EQ(pool->numberOfActiveCoins_high, 2);
    EXPECT_EQ(pool->FreeCoins(), 2);
    EXPECT_FLOAT_EQ(a->transform().position().y, -1000);
}

TEST_F(CoinTest, TrimsFiveFreeCoinsOrAllOfAFewEveryFiveSeconds) {
    struct Case {
        int free;
        int left;
    };
    // A trim removes at most five: 3 and 5 drop to 0, 6 leaves 1, 12 leaves 7.
    for (Case c : {Case{3, 0}, Case{5, 0}, Case{6, 1}, Case{12, 7}}) {
        fill(c.free);
        ASSERT_EQ(pool->FreeCoins(), c.free);
        pool->Trim();
        EXPECT_EQ(pool->FreeCoins(), c.left) << c.free << " free";
        engine.step(kDt);
    }
    fill(12);
    // Slightly more than one interval, so exactly one further trim falls into it.
    engine.stepFrames(static_cast<int>(5.1f / kDt), kDt);
    EXPECT_EQ(pool->FreeCoins(), 7) << "the routine's next trim";
}

TEST_F(CoinTest, LineTakesSevenCoinsAndGivesThemBack) {
    auto& object = engine.createObject("Line");
    object.transform().setPosition({0, 4, 1000});
    auto& line = object.addComponent<CoinLineNew>();
    auto* hook = object.getComponent<TrackObjectNew>();
    ASSERT_NE(hook, nullptr);
    hook->Activate();
    ASSERT_EQ(line.activeCoins.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        // The coins stand 15 apart from the line's own position: 1000, 1015 and so on up to 1090.
        EXPECT_FLOAT_EQ(line.activeCoins[i]->transform().position().z, 1000 + 15.0f * static_cast<float>(i));
    }
    hook->Deactivate();
    EXPECT_TRUE(line.activeCoins.empty());
    EXPECT_EQ(pool->FreeCoins(), 7);
    EXPECT_EQ(pool->numberOfActiveCoins, 0);
}

TEST_F(CoinTest, RoofLineShowsOnlyToARunnerUpThere) {
    auto& object = engine.createObject("Roof");
    object.transform().setPosition({0, 80, 0});
    auto& line = object.addComponent<CoinLineNew>();
    auto visible = [&] { return line.activeCoins[0]->getComponent<CoinNew>()->meshRenderer->enabled(); };
    object.getComponent<TrackObjectNew>()->Activate();
    EXPECT_FALSE(visible());
    // Whether the coins show is settled on activation, so the line is laid again after the runner
    // has moved up.
    object.getComponent<TrackObjectNew>()->Deactivate();
    runner().transform().setPosition({0, 75, 0});
    object.getComponent<TrackObjectNew>()->Activate();
    EXPECT_TRUE(visible());
}

TEST_F(CoinTest, PickupCountsOnceWithItsCircumstances) {
    auto& holder = engine.createObject("Holder");
    holder.addComponent<CoinPlaceholderNew>();
    holder.getComponent<TrackObjectNew>()->Activate();
    auto* coin = holder.getComponent<CoinPlaceholderNew>()->coin->getComponent<CoinNew>();
    ASSERT_NE(coin, nullptr);
    PlayerInfoNew::Instance().hasDoubleCoins(true);
    runner().trackIndex = 0;
    runner().transform().setPosition({-20, 30, 0}); // in the air
    HelmetNew::Instance().IsActive = true;
    coin->NotifyPickup(nullptr);
    coin->NotifyPickup(nullptr);
    const auto& stats = GameStatsNew::Instance();
    // Doubling applies to the coins earned, not to the counters: one pickup gives 2 coins but adds
    // 1 to each circumstance. The second call adds nothing.
    EXPECT_EQ(stats.coins(), 2);
    EXPECT_EQ(stats.coinsCollectedOnLeftTrack(), 1);
    EXPECT_EQ(stats.coinsInAir(), 1);
    EXPECT_EQ(stats.coinsWithHelmet(), 1);
    EXPECT_EQ(stats.coinsCollectedOnCenterTrack(), 0);
    // Recycled and laid again: pickable once more.
    holder.getComponent<TrackObjectNew>()->Deactivate();
    EXPECT_EQ(pool->FreeCoins(), 1);
    holder.getComponent<TrackObjectNew>()->Activate();
    EXPECT_TRUE(holder.getComponent<CoinPlaceholderNew>()->coin->getComponent<CoinNew>()->canPickup);
    // The helmet was switched on in a shared instance, which must not reach the next test.
    HelmetNew::ResetInstance();
}

} // namespace
