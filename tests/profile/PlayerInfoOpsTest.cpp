/*
 * Drives the player's profile through its own methods and checks the rules for currencies, levels,
 * missions, tokens, outfits, boards, rewards, sign-in, online time and the lottery. The fixture
 * tests work on the one shared PlayerInfoNew instance and set up the tables, links and clock they
 * need before they call it. Results are read back from the profile, its change events, its dirty
 * flag, the task tally and the reward popup. A last test checks the level table that the
 * experience rules rest on.
 */
#include "engine/core/Log.h"
#include "game/progression/NotificationsObserverNew.h"
#include "game/progression/RedPointModel.h"
#include "profile/ProfileFixture.h"
#include "support/TaskTally.h"

#include <gtest/gtest.h>

namespace {

using C = CharactersNew::CharacterType;
using H = HelmetsBase::HelmType;
using Origin = CelebrationRewardOriginNew;

class PlayerInfoOpsTest : public ProfileFixture {
protected:
    // Fetches the instance anew on each call, so it stays right after a test has called
    // ResetInstance.
    PlayerInfoNew& p() { return PlayerInfoNew::Instance(); }

    // Varies just the origin and the Uid, the two values by which the pending queue orders and
    // finds its rewards.
    static CelebrationRewardNew reward(Origin origin, std::int64_t uid) {
        CelebrationRewardNew r;
        r.CelebrationRewardOriginNew = origin;
        r.rewardType = CelebrationRewardTypeNew::coins;
        r.Uid = uid;
        return r;
    }
    // Gives the Uids in queue order, so one comparison checks both content and order.
    std::vector<std::int64_t> queue() {
        std::vector<std::int64_t> uids;
        for (const auto& r : p().pendingRewards()) {
            uids.push_back(r.Uid);
        }
        return uids;
    }
    // Saving clears the dirty flag, so a later IsDirty() tells about the calls made after this
    // one.
    void clean() { p().Save(); }
};

TEST_F(PlayerInfoOpsTest, CurrenciesHoldAtZeroAndAlwaysRaise) {
    clean();
    int coinEvents = 0;
    p().onCoinsChanged.subscribe([&] { ++coinEvents; });
    // Setting the coins counts as a change even when the amount stays the same: -50 is held at 0,
    // then 0 is set again, and both raise the event and mark the profile dirty.
    p().amountOfCoins(-50);
    EXPECT_EQ(p().amountOfCoins(), 0);
    EXPECT_TRUE(p().IsDirty());
    clean();
    p().amountOfCoins(0);
    EXPECT_EQ(coinEvents, 2);
    EXPECT_TRUE(p().IsDirty());
    p().amountOfCoins(std::numeric_limits<int>::max());
    // The sum has to stop at the largest int; a plain addition would overflow.
    p().AddCoins(10);
    EXPECT_EQ(p().amountOfCoins(), std::numeric_limits<int>::max());
    int keyEvents = 0;
    p().onKeysChanged.subscribe([&] { ++keyEvents; });
    p().AddSaveGemToUnlock();
    // The new player's 5 keys and the one added here make 6.
    EXPECT_EQ(p().amountOfKeys(), 6);
    EXPECT_EQ(keyEvents, 1);
}

TEST_F(PlayerInfoOpsTest, ExperienceRaisesLevelsBandByBand) {
    int levels = 0, exps = 0;
    p().onLevelChanged.subscribe([&] { ++levels; });
    p().onExpChanged.subscribe([&] { ++exps; });
    // The loop pays for levels as long as the experience covers the need: 45 - 8 = 37 reaches
    // level 2, and 37 - 37 = 0 reaches level 3, so a need met exactly is enough. The level event
    // comes once per level, the experience event once per call.
    p().AmountOfExp(45); // needs 8 then 37
    EXPECT_EQ(p().AmountOfLevel(), 3);
    EXPECT_EQ(p().AmountOfExp(), 0);
    EXPECT_EQ(levels, 2);
    EXPECT_EQ(exps, 1);
    p().AmountOfLevel(999);
    // At the top level of 999 the experience cannot buy another level, so what is kept is held
    // below the need.
    p().AmountOfExp(std::numeric_limits<int>::max());
    EXPECT_EQ(p().AmountOfLevel(), 999);
    EXPECT_LT(p().AmountOfExp(), LevelExpManagerNew::Instance().GetToNextLevelExp(999));
}

TEST_F(PlayerInfoOpsTest, ANeedThatIsNotPositiveEndsTheLevelLoop) {
    // The need at level 5 is -32 with this band. Any experience covers that, and taking it off
    // would add more, so the loop has to stop and leave both values as they are.
    LevelExpManagerNew::dicLevelExpDatas = {{0, LevelExpData{1, 1000, -10, 0, {}}}};
    p().AmountOfLevel(5); // need -10 * 4 + 8 < 0
    p().AmountOfExp(100);
    EXPECT_EQ(p().AmountOfLevel(), 5);
    EXPECT_EQ(p().AmountOfExp(), 100);
    // The need is now 2147483647 * 4 + 8. Wrapped to 32 bits that would be 4, which 100 covers,
    // and the level would rise by mistake.
    LevelExpManagerNew::dicLevelExpDatas = {
        {0, LevelExpData{1, 1000, std::numeric_limits<int>::max(), 0, {}}}};
    p().AmountOfExp(100); // a huge need must not overflow
    EXPECT_EQ(p().AmountOfLevel(), 5);
}

TEST_F(PlayerInfoOpsTest, MultipliersFollowLevelBoostersAndMissionSet) {
    p().AmountOfLevel(12);
    // The profile asks about the boosters through these replaceable functions, so the test can
    // answer without starting a run.
    ProfileLinks::scoreBooster5Activated = [] { return true; };
    ProfileLinks::scoreBooster10Activated = [] { return true; };
    int changes = 0;
    p().onScoreMultiplierChanged.subscribe([&] { ++changes; });
    clean();
    p().doubleScore(true);
    // Setting the flag to the value it already has raises no second event.
    p().doubleScore(true);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(p().IsDirty()) << "the double-score flag is not stored";
    // Level 12 and the boosters of 5 and 10, doubled, give (12 + 5 + 10) * 2 = 54. The raw
    // multiplier goes by the mission set alone and is held at 30 for set 40.
    EXPECT_EQ(p().scoreMultiplier(), 54);
    EXPECT_EQ(p().rawMultiplier(), 1);
    p().InitCurrentTaskSet(40, 3, true);
    EXPECT_EQ(p().rawMultiplier(), 30);
    EXPECT_EQ(changes, 2);
}

TEST_F(PlayerInfoOpsTest, MissionSetChangeAsksTheTrackForTheNextCity) {
    // Answers 7 just for 3, while the set begun below is 2, so reading back 7 shows that the
    // profile asks with the set number plus one.
    ProfileLinks::currentTaskSetChange = [](int set) { return set == 3 ? 7 : -1; };
    p().InitCurrentTaskSet(2, 3, true);
    EXPECT_EQ(p().forceNextCityOrder(), 7);
    EXPECT_EQ(p()._currentTaskProgress, (std::vector<int>{0, 0, 0}));
    p().SetCurrentTaskProgress(0, 4);
    p().InitCurrentTaskSet(2, 5, true);
    EXPECT_EQ(p().GetCurrentTaskProgress(0), 4) << "the same set changes nothing";
    EXPECT_EQ(p().GetCurrentTaskProgress(9), 0) << "an achievement beyond the list";
    // The result tells whether progress was made: adding 0 is none, and index 7 lies outside the
    // list of three.
    EXPECT_FALSE(p().IncrementCurrentTaskProgress(1, 0));
    EXPECT_TRUE(p().IncrementCurrentTaskProgress(1, 1));
    EXPECT_FALSE(p().IncrementCurrentTaskProgress(7, 5));
    EXPECT_EQ(p().taskCompletedSum(), 3);
}

TEST_F(PlayerInfoOpsTest, TokensReportTheCrossingOfThePriceOnce) {
    TaskTally tally;
    int collected = 0;
    p().OnSymbolCollected.subscribe([&](C c) { collected += c == C::MissCup; });
    p().CollectSymbol(C::MissCup, 49);
    p().CollectSymbol(C::MissCup, 5); // 49 -> 54 crosses 50
    p().CollectSymbol(C::MissCup, 1);
    // Only the second call passes the price, from 49 to 54. Going from 54 to 55 must not report
    // again, as a plain test for 50 or more would. The collected event still comes for each of the
    // three calls.
    EXPECT_EQ(TaskTally::Of(TaskTargetNew::HaveCharacters), 1);
    EXPECT_EQ(collected, 3);
    EXPECT_TRUE(p().IsCollectionComplete(C::MissCup));
    EXPECT_FALSE(p().IsSymbolUseful(C::MissCup));
    // Taking 100 from 55 stops at 0.
    p().DecreaseSymbol(C::MissCup, 100);
    EXPECT_EQ(p().GetCollectedSymbols(C::MissCup), 0);
    // WoodMan counts as complete without any tokens; SharkMan does so once the subscription flag
    // is set.
    EXPECT_TRUE(p().IsCollectionComplete(C::WoodMan));
    EXPECT_FALSE(p().IsCollectionComplete(C::SharkMan));
    p().hasSubscribed(true);
    EXPECT_TRUE(p().IsCollectionComplete(C::SharkMan));
}

TEST_F(PlayerInfoOpsTest, UnlockChecksFollowPricesAndLevels) {
    p().amountOfCoins(999);
    p().amountOfKeys(0);
    EXPECT_FALSE(p().CanUnlockCharacter());
    p().amountOfKeys(30);
    EXPECT_FALSE(p().CanUnlockCharacter()) << "TreeMan needs level 10";
    // An outfit is already in reach while no character is, so the two checks have to differ here.
    EXPECT_TRUE(p().CanUnlockCharacterOrCTheme());
    p().AmountOfLevel(10);
    EXPECT_TRUE(p().CanUnlockCharacter());
    // These amounts leave just WoodMan's second outfit in reach, and 19 keys are one short of it.
    p().amountOfKeys(20);
    p().amountOfCoins(499);
    p().UnlockTheme(C::WoodMan, 1);
    EXPECT_TRUE(p().CanUnlockCharacterOrCTheme()) << "outfit 2 costs 20 keys";
    p().amountOfKeys(19);
    EXPECT_FALSE(p().CanUnlockCharacterOrCTheme());
}

TEST_F(PlayerInfoOpsTest, OutfitsUnlockOnceAndSeenListsKeepRepeats) {
    int unlocked = 0;
    p().OnCharacterOutfitUnlocked.subscribe([&](C) { ++unlocked; });
    p().UnlockTheme(C::WoodMan, 1);
    // Unlocking an outfit that is already unlocked is no change and raises no event, while the
    // seen list below takes the same outfit twice.
    p().UnlockTheme(C::WoodMan, 1);
    EXPECT_EQ(unlocked, 1);
    p().ThemeSeen(C::WoodMan, 1);
    p().ThemeSeen(C::WoodMan, 1);
    EXPECT_EQ(p()._characterThemesSeen[C::WoodMan].size(), 2u);
    // Outfit 0 counts as unlocked without an entry of its own, but not as seen.
    EXPECT_TRUE(p().IsThemeUnlockedForCharacter(C::WoodMan, 0));
    EXPECT_FALSE(p().IsThemeSeenForCharacter(C::WoodMan, 0));
    p().SetLastSelectedTheme(C::WoodMan, 2);
    EXPECT_EQ(p().currentThemeIndex(), 2);
    p().SetLastSelectedTheme(C::WoodMan, 3);
    EXPECT_EQ(p().GetIndexForLastSelectedTheme(C::WoodMan), 0) << "beyond the two outfits";
    // Choosing outfit 0 removes the entry instead of storing a 0, since a missing entry reads as 0
    // anyway.
    p().SetLastSelectedTheme(C::WoodMan, 0);
    EXPECT_TRUE(p()._lastSelectedThemes.empty());
}

TEST_F(PlayerInfoOpsTest, HoverboardsAndUpgrades) {
    p().amountOfCoins(2000);
    EXPECT_TRUE(p().CanUnlockHelm());
    p().UnlockHelmet(H::bouncer);
    EXPECT_FALSE(p().CanUnlockHelm()) << "star needs level 5";
    p().AmountOfLevel(5);
    p().amountOfKeys(10);
    EXPECT_TRUE(p().CanUnlockHelm()) << "the last kind of the table counts";
    // The board table has no rome, so locking it must not add an entry to the status map.
    p().LockHelm(H::rome);
    EXPECT_EQ(p()._helmetUnlockStatus.count(H::rome), 0u);

    p().SetUpgradeAmount(PropTypeNew::helmet, 0);
    // Unlike the coins, this count is not held at 0: using one when none is left gives -1.
    p().UseUpgrade(PropTypeNew::helmet);
    EXPECT_EQ(p().GetUpgradeAmount(PropTypeNew::helmet), -1);
    engine::LogCapture log;
    // Upgrades come in two kinds: flypack is raised by tiers, helmet is counted by amount. A call
    // meant for the other kind logs a message, and here it leaves no entry among the amounts.
    p().IncreaseUpgradeAmount(PropTypeNew::flypack, 1);
    EXPECT_TRUE(log.contains("Trying to increase upgrade amount for a non-consumable"));
    EXPECT_EQ(p().upgradeAmounts.count(PropTypeNew::flypack), 0u);
    p().IncreasePowerupTier(PropTypeNew::helmet);
    EXPECT_TRUE(log.contains("Trying to increase tier for a non-tiered upgrade"));

    // Both lists are indexed by tier, beginning with tier 0. Two raises lead to tier 2, whose
    // duration is 14; the next price would be at index 3, past the end, so no further raise is
    // possible. Back at tier 0 the next price is 500, which the 2000 coins cover.
    UpgradesNew::upgrades[PropTypeNew::flypack].durations = std::vector<float>{10, 12, 14};
    UpgradesNew::upgrades[PropTypeNew::flypack].pricesRaw = {0, 500, 900};
    // With its entry emptied, supershoes has no durations; asking for one gives 0 and a log line
    // that names it.
    UpgradesNew::upgrades[PropTypeNew::supershoes] = {};
    p().IncreasePowerupTier(PropTypeNew::flypack);
    p().IncreasePowerupTier(PropTypeNew::flypack);
    EXPECT_EQ(p().GetPowerupDuration(PropTypeNew::flypack), 14);
    EXPECT_EQ(p().GetPowerupDuration(PropTypeNew::coinmagnet), 0);
    EXPECT_EQ(p().GetPowerupDuration(PropTypeNew::supershoes), 0);
    EXPECT_TRUE(log.contains("supershoes"));
    EXPECT_EQ(p().GetUpgradeTierSum(), 2);
    EXPECT_FALSE(p().CanIncreasePowerup()) << "tier 3 has no price";
    p().upgradeTiers[PropTypeNew::flypack] = 0;
    EXPECT_TRUE(p().CanIncreasePowerup());
}

TEST_F(PlayerInfoOpsTest, PendingRewardsKeepTheHighScoreLast) {
    // A high score stays at the end of the queue: the reward with Uid 3 is put in before it, and a
    // second high score takes the place of the first.
    p().AddPendingReward(reward(Origin::ChestNew, 1));
    p().AddPendingReward(reward(Origin::NewHighScore, 2));
    p().AddPendingReward(reward(Origin::SuperChest, 3));
    EXPECT_EQ(queue(), (std::vector<std::int64_t>{1, 3, 2}));
    p().AddPendingReward(reward(Origin::NewHighScore, 4));
    EXPECT_EQ(queue(), (std::vector<std::int64_t>{1, 3, 4}));
    clean();
    // Uid 3 is already queued, though with another origin, so neither the queue nor the dirty flag
    // changes. The reward is still remembered as the last one added.
    p().AddPendingReward(reward(Origin::ChestNew, 3));
    EXPECT_EQ(queue(), (std::vector<std::int64_t>{1, 3, 4}));
    EXPECT_EQ(p().lastAddedReward()->CelebrationRewardOriginNew, Origin::ChestNew);
    EXPECT_FALSE(p().IsDirty());

    // No queued reward has Uid 99, so the first one of the same origin goes, which is Uid 1. A
    // high score has no such fallback: asking for 98 removes nothing.
    p().RemovePendingReward(reward(Origin::ChestNew, 99)); // first chest instead
    EXPECT_EQ(queue(), (std::vector<std::int64_t>{3, 4}));
    p().RemovePendingReward(reward(Origin::NewHighScore, 98));
    EXPECT_EQ(queue(), (std::vector<std::int64_t>{3, 4}));
    // The Uid counts before the origin: this removes the super chest with Uid 3 and leaves the
    // high score with Uid 4 in place.
    p().RemovePendingReward(reward(Origin::NewHighScore, 3));
    EXPECT_EQ(queue(), (std::vector<std::int64_t>{4}));
    EXPECT_FALSE(p().lastAddedReward()) << "the last added had the same Uid";
}

TEST_F(PlayerInfoOpsTest, SignInStreakByLocalDayOfYear) {
    // Each case gives the day of the year of the last payout and the present time, then the
    // sign-in state and streak expected from a streak of 4.
    struct Case {
        int last;
        std::int64_t now;
        bool signedIn;
        int streak;
    };
    // Days are compared by their number in the year alone. The same number means signed in, the
    // day before keeps the streak open, and anything else starts again at 1. In the leap year
    // 2024, 9 April is 31 + 29 + 31 + 9 = 100, so a payout on day 100 of an earlier year counts as
    // today's.
    const Case cases[] = {
        {60, utcMicros(2023, 3, 1, 12), true, 4},   // day 60
        {59, utcMicros(2023, 3, 1, 12), false, 4},  // the next day
        {58, utcMicros(2023, 3, 3, 12), false, 1},  // a gap: day 62
        {365, utcMicros(2024, 1, 1, 12), false, 4}, // 31 December to 1 January
        {100, utcMicros(2024, 4, 9, 12), true, 4},  // day 100 of another year
    };
    for (const auto& c : cases) {
        engine::Clock::setFake(c.now);
        p()._dailyLandingLastPayoutDayOfYear = c.last;
        p()._dailyLandingInRow = 4;
        clean();
        // Starts from the opposite of the expected value, so the check passes only if the call
        // writes its result.
        bool signedIn = !c.signedIn;
        EXPECT_EQ(p().GetDailyLandingDaysInRow(signedIn), c.streak) << c.last;
        EXPECT_EQ(signedIn, c.signedIn) << c.last;
        // Only the fall back to 1 changes the profile; the other cases just read it.
        EXPECT_EQ(p().IsDirty(), c.streak == 1) << c.last;
    }
}

TEST_F(PlayerInfoOpsTest, SignInUsesTheLocalDay) {
    // With the offset of two hours, 23:00 becomes 01:00 on day 61. By UTC it would still be day
    // 60, and the payout would not be found.
    engine::Clock::setFake(utcMicros(2023, 3, 1, 23), 2 * 3600); // already 2 March locally
    p()._dailyLandingLastPayoutDayOfYear = 61;
    bool signedIn = false;
    p().GetDailyLandingDaysInRow(signedIn);
    EXPECT_TRUE(signedIn);
}

TEST_F(PlayerInfoOpsTest, PayoutWrapsTheStreakAndMultipliesACopy) {
    TaskTally tally;
    // Seven awards of 100 to 700 coins, one for each day of the streak.
    for (int i = 0; i < 7; ++i) {
        DailyLandingAwardsNew::awards.push_back({DailyLandingAwardNew::AwardType::Coins, 100 * (i + 1), 0});
    }
    p()._dailyLandingInRow = 7;
    // Day 7 pays 700 * 2 = 1400 and the streak wraps to 1. The award in the table has to stay at
    // 700, or the next payout would multiply an amount already raised.
    p().ReceiveDailyLandingPayout(2, 1, 2, 3, nullptr);
    // Gives the amount in the reward popup, or -1 when there is no popup data.
    auto paid = [] {
        const auto* data = FreeRewardManagerNew::Instance().GetRewardPopupData();
        return data ? data->num : -1;
    };
    EXPECT_EQ(paid(), 1400);
    EXPECT_EQ(DailyLandingAwardsNew::awards[6].Amount, 700);
    EXPECT_EQ(p()._dailyLandingInRow, 1);
    EXPECT_TRUE(p().DailyLandingPayOut());
    EXPECT_EQ(TaskTally::Of(TaskTargetNew::DailyQuests), 1);
    EXPECT_EQ(TaskTally::Of(TaskTargetNew::DailyQuestInRow), 1);
    // Clears the popup of the first payout; otherwise its 1400 would hide that the second call
    // pays nothing.
    FreeRewardManagerNew::ResetInstance();
    p().ReceiveDailyLandingPayout(1, 0, 0, 0, nullptr);
    EXPECT_EQ(paid(), -1) << "already paid today";

    // A streak from a damaged file stays inside the calendar.
    p()._dailyLandingPayedOut = false;
    // The streak is held at the last award, 700. Taking a remainder would give (5000 - 1) % 7 = 1
    // and pay 200 instead.
    p()._dailyLandingInRow = 5000;
    p().ReceiveDailyLandingPayout(1, 0, 0, 0, nullptr);
    EXPECT_EQ(paid(), 700);
    // With no awards there is nothing to pay, and the day must not be marked as paid.
    DailyLandingAwardsNew::awards.clear();
    p()._dailyLandingPayedOut = false;
    p().ReceiveDailyLandingPayout(1, 0, 0, 0, nullptr);
    EXPECT_FALSE(p().DailyLandingPayOut());
}

TEST_F(PlayerInfoOpsTest, OnlineTimeCountsWholeSeconds) {
    std::int64_t now = engine::Clock::utcNowMicros();
    // Of the 90.7 seconds, 90 go to the total, 10 + 90 = 100. The start moves forward by just
    // those 90, so the remaining 0.7 seconds count at a later call instead of being lost.
    p()._openAppInNewDayStartDateTime = now - 90'700'000;
    p()._onlineTotalSeconds = 10;
    EXPECT_EQ(p().GetOnlineTime(), 100);
    EXPECT_EQ(p()._openAppInNewDayStartDateTime, now - 700'000);
    // A start in the future, as after the clock was set back, adds nothing and takes nothing away.
    p()._openAppInNewDayStartDateTime = now + kSecond * 5;
    EXPECT_EQ(p().GetOnlineTime(), 100);
    p()._onlineRewardPayedOut = {true, true, true, true};
    EXPECT_TRUE(p().AllOnlineZonePayedOut());
    // A start one day ago means a new day, which clears the total and the payouts. Zone 4 is past
    // the last of the four and reads as not paid.
    p()._openAppInNewDayStartDateTime = now - kDay;
    p().CheckOnlineNewDayOpen();
    EXPECT_EQ(p()._onlineTotalSeconds, 0);
    EXPECT_FALSE(p().GetOnlineZonePayedOut(2));
    EXPECT_FALSE(p().GetOnlineZonePayedOut(4));
}

TEST_F(PlayerInfoOpsTest, LotteryFreeSpinReturnsAfterFourHours) {
    p().lotteryFreeRemainCount(1);
    p()._lastLotteryFreeDateTime = engine::Clock::utcNowMicros() + kSecond;
    // Using the one free spin begins the full wait, even though the stored time lay a second
    // ahead.
    p().UseLotteryFree();
    EXPECT_FALSE(p().CheckIfLotteryCanFree());
    EXPECT_EQ(p().LotteryFreeTimeSpan(), "04:00:00");
    // The check itself gives the spin back once the wait is over, so the count is 1 again without
    // another call. The watch views below return in the same way after a day, to 2.
    advance(4 * 3600 + 1);
    EXPECT_TRUE(p().CheckIfLotteryCanFree());
    EXPECT_EQ(p().lotteryFreeRemainCount(), 1);
    p().lotteryWatchViewRemainCount(0);
    EXPECT_FALSE(p().CheckIfLotteryCanWatchFreeView());
    advance(86400);
    EXPECT_TRUE(p().CheckIfLotteryCanWatchFreeView());
    EXPECT_EQ(p().lotteryWatchViewRemainCount(), 2);
}

TEST_F(PlayerInfoOpsTest, DoubleCoinOfferRate) {
    auto& q = p();
    q._lastGameOverDoubleCoinViewDate = engine::Clock::utcNowMicros();
    struct Case {
        int clicks, coins, rate;
    };
    // With three offers not taken, the coins decide: 500 still belongs to the lowest step, 501 to
    // the next one and 1501 to a higher one.
    for (const Case& c : {Case{3, 501, 5}, Case{3, 1501, 3}, Case{3, 500, 10}, Case{2, 499, 5}, Case{1, 0, 3},
                          Case{0, 0, 2}}) {
        q.donotClickGameOverDoubleCoinViewCount(c.clicks);
        EXPECT_EQ(q.CheckGameOverDoubleCoinViewRate(c.coins), c.rate) << c.clicks << " " << c.coins;
    }
    // When the last view was a day ago, the count of offers not taken starts again from 0, and the
    // rate is that of a count of 0.
    q._lastGameOverDoubleCoinViewDate -= kDay;
    q.donotClickGameOverDoubleCoinViewCount(3);
    EXPECT_EQ(q.CheckGameOverDoubleCoinViewRate(501), 2);
    EXPECT_EQ(q.donotClickGameOverDoubleCoinViewCount(), 0);
}

TEST_F(PlayerInfoOpsTest, ThreeDayWindowMovesWithTheDays) {
    // The newest count is the last of the three. A gap of one day leaves them alone, two days move
    // them one place forward with a 0 for the newest, and nine days clear them.
    auto set = [this] {
        p()._gameOverDoubleCoinsShowCountOneDay = 1;
        p()._gameOverDoubleCoinsShowCountTwoDay = 2;
        p().gameOverDoubleCoinsShowCountLastDay(3);
    };
    auto window = [this] {
        return std::vector<int>{p()._gameOverDoubleCoinsShowCountOneDay,
                                p()._gameOverDoubleCoinsShowCountTwoDay,
                                p().gameOverDoubleCoinsShowCountLastDay()};
    };
    std::int64_t now = engine::Clock::utcNowMicros();
    for (auto [days, want] : std::vector<std::pair<int, std::vector<int>>>{
             {1, {1, 2, 3}}, {2, {2, 3, 0}}, {3, {2, 0, 0}}, {9, {0, 0, 0}}}) {
        set();
        p()._lastGameOverDoubleCoinsDateTime = now - days * kDay;
        p().CheckGameOverDoubleCoinsSpanDays();
        EXPECT_EQ(window(), want) << days;
        // The date moves up to now in each case, so the next gap is measured from here.
        EXPECT_EQ(p()._lastGameOverDoubleCoinsDateTime, now);
    }
    set();
    p().UpdateGameOverDoubleCoinsShowCount();
    EXPECT_EQ(window(), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(p().LastThreeDaysGameOverDoubleCoinsCount(), 5);
}

TEST_F(PlayerInfoOpsTest, FifthRunDecidesTheFirstMissionPopup) {
    for (auto [set, shown, should] :
         std::vector<std::tuple<int, bool, bool>>{{4, true, false}, {2, false, true}}) {
        // Each pass needs a new player, since the run count and the popup flags would carry over.
        PlayerInfoNew::ResetInstance();
        p().InitCurrentTaskSet(set, 3, true);
        for (int i = 0; i < 5; ++i) {
            p().RunCompleted();
        }
        // After the fifth run a player in set 4 has the popup marked as shown without seeing it,
        // while one still in set 2 is due to see it.
        EXPECT_EQ(p().hasShownTask1Popup(), shown) << set;
        EXPECT_EQ(p().shouldShowTask1Popup(), should) << set;
        EXPECT_EQ(p().numberOfRuns(), 5);
        EXPECT_EQ(p()._numberOfRunsSinceLastGuideline, 0);
        EXPECT_TRUE(p().shouldShowDailyLandingPopup());
    }
}

TEST_F(PlayerInfoOpsTest, WallRunHintsPerCity) {
    // The check holds for counts 0 to 9 and fails at 10. Counts are kept by city name, so Rome's
    // ten leave Paris untouched.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(p().CheckWallWalkingTutorial("Rome"));
        p().AddWallWalkingTutorial("Rome");
    }
    EXPECT_FALSE(p().CheckWallWalkingTutorial("Rome"));
    EXPECT_TRUE(p().CheckWallWalkingTutorial("Paris"));
}

TEST_F(PlayerInfoOpsTest, AchievementAndTaskRewardFlags) {
    p().SetCurrentAchivementReward(1, true);
    // Index 40 is far beyond the achievements and has to be passed over.
    p().SetCurrentAchivementReward(40, true);
    // Achievement 1 is complete and its reward taken; achievement 2 waits for its reward.
    AchievementsNew::_achievementArray.assign(4, TaskNew(TaskTypeNew::Jump, 5));
    TasksManagerNew::ResetInstance();
    // Progress indexes 0 to 2 are the missions, and achievements follow them, so 3 + 1 means
    // achievement 1. A progress of 5 meets its goal.
    p().SetCurrentTaskProgress(3 + 1, 5);
    EXPECT_TRUE(p().GetAllAchievementAward());
    // The answer is true as long as no finished achievement waits for its reward. Finishing
    // achievement 2 with its flag unset turns it false, while the unfinished ones do not matter.
    p().SetCurrentTaskProgress(3 + 2, 5);
    EXPECT_FALSE(p().GetAllAchievementAward());
    EXPECT_FALSE(p().CheckTaskRewardAllPayed());
    for (int i = 0; i < 3; ++i) {
        p().SetCurrentTaskReward(i, true);
    }
    EXPECT_TRUE(p().CheckTaskRewardAllPayed());
    // Once all three missions are paid the level's own flag is true as well, and ResetTaskReward
    // takes it back along with them.
    EXPECT_TRUE(p().LevelTaskPayed());
    p().ResetTaskReward();
    EXPECT_FALSE(p().GetIndexTaskRewardPayedOut(0));
    EXPECT_FALSE(p().LevelTaskPayed());
    p().TestResetDailyLanding();
    EXPECT_TRUE(RedPointModel::Instance().GetRedPointObj(RedPointType::DailyReward)->hasRedPoint);
}

TEST_F(PlayerInfoOpsTest, TransactionsAreRecordedOnce) {
    EXPECT_TRUE(p().AddTransactionToHistory("o1", "coins_small"));
    // The order id alone decides: a second call with it is refused, whatever the item, and the
    // first item stays on record.
    EXPECT_FALSE(p().AddTransactionToHistory("o1", "coins_big"));
    EXPECT_EQ(p()._inappHistory.at("o1"), "coins_small");
}

} // namespace

namespace {

TEST(LevelExpManagerNewTest, ShippedBandsAndTheFallback) {
    LevelExpManagerNew::ResetInstance();
    EXPECT_TRUE(LevelExpManagerNew::LoadFile());
    auto& levels = LevelExpManagerNew::Instance();
    // With a coefficient of 29 the need is 29 * (level - 1) + 8, which gives 8 and 37, the numbers
    // the experience test counts with.
    EXPECT_EQ(levels.GetToNextLevelExp(1), 8);
    EXPECT_EQ(levels.GetToNextLevelExp(2), 37);
    EXPECT_EQ(levels.GetExpCoefficient(100000), 29) << "no band holds it";
    LevelExpManagerNew::ResetInstance();
}

} // namespace
