#include "RunFixture.h"
#include "game/run/DieNew.h"
#include "game/run/ReviveNew.h"

namespace {

// A run on the stand-in runner, with the death state and the revive component in the
// scene; no screen controller, so the offer is declined as soon as it would open.
class DeathTimingTest : public RunFixture {
protected:
    void SetUp() override {
        engine.createObject("DieState").addComponent<DieNew>();
        revive = &engine.createObject("Revive").addComponent<ReviveNew>();
        makeGame();
        game->StartNewRun();
        stepSeconds(2);
        ASSERT_TRUE(game->IsInRunningMode());
    }
    // Seconds from the hit until the offer is asked for.
    float secondsToOffer() {
        DieNew* die = DieNew::Instance();
        int frames = 0;
        while (!die->OfferOpened() && frames < 600) {
            engine.step(kDt);
            ++frames;
        }
        return static_cast<float>(frames) * kDt;
    }
    ReviveNew* revive = nullptr;
};

TEST_F(DeathTimingTest, TheOfferOpensAfterTheFallTheSettleAndTheGuardsCatch) {
    struct Case {
        const char* what;
        CharacterBase::CriticalHitType hitKind;
        bool caught;
        bool inAir;
        float seconds;
    };
    const Case cases[] = {
        {"on the ground", CharacterBase::CriticalHitType::Train, false, false, 0.5f},
        {"into water", CharacterBase::CriticalHitType::FallIntoWater, false, false, 1.0f},
        {"caught by the guard", CharacterBase::CriticalHitType::Train, true, false, 2.3f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        runner->OnCriticalHit.raise(k.hitKind);
        ASSERT_TRUE(game->isDead);
        DieNew::IsCatchByBoss = k.caught;
        // Each wait ends on a whole frame.
        EXPECT_NEAR(secondsToOffer(), k.seconds, 3 * kDt);
        // The decline leads to the menu; the next run starts from there.
        stepSeconds(0.3f);
        EXPECT_TRUE(game->IsInTopMenu.Value());
        DieNew::IsCatchByBoss = false;
        game->StartNewRun();
        stepSeconds(2);
    }
}

TEST_F(DeathTimingTest, ADeathInTheAirFallsForASecondAtMost) {
    runner->Jump();
    engine.step(kDt);
    runner->OnCriticalHit.raise(CharacterBase::CriticalHitType::Train);
    const float seconds = secondsToOffer();
    EXPECT_GT(seconds, 0.5f + 2 * kDt);
    EXPECT_LE(seconds, 1.5f + 2 * kDt);
}

TEST_F(DeathTimingTest, ARevivePutsTheRunnerBackToRunningAtOnce) {
    runner->Jump();
    engine.step(kDt);
    runner->OnCriticalHit.raise(CharacterBase::CriticalHitType::Train);
    engine.step(kDt);
    int revived = 0, backToRunning = 0;
    revive->OnRevive.subscribe([&] { ++revived; });
    revive->OnSwitchToRunning.subscribe([&] { ++backToRunning; });
    ReviveNew::SendRevive();
    stepSeconds(0.2f);
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(backToRunning, 1);
    EXPECT_FALSE(game->isDead);
    EXPECT_TRUE(game->IsInRunningMode());
    EXPECT_FALSE(game->IsInTopMenu.Value());
    stepSeconds(1);
    EXPECT_TRUE(game->IsInRunningMode()) << "the death routine is not stepped any more";
}

} // namespace
