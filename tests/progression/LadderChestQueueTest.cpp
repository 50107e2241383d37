/*
 * Exercises the challenge ladder, chest tables and rolls, the celebration queue and the redeem
 * answers, all on a scratch profile with fresh progression singletons. The ladder tests write
 * their own level file and build the models at the first ladder() call, so a test can still change
 * the file before that. The chest tests inject the random numbers or feed JSON directly. The
 * resource root and its cache are shared by the whole process, so whoever changes them puts them
 * back.
 */
#include "EconomyFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/PrizeModel.h"
#include "game/progression/RecodeManagerNew.h"
#include "game/progression/RedPointModel.h"
#include "game/progression/RewardManagerNew.h"
#include "support/TempDir.h"

namespace {

using DataModel::ChallengeActivityModel;
using DataModel::ModelCtr;
using DataModel::ModelType;

// The ladder read from a level file of the test's own, through the model registry.
class LadderTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // The old root is kept before it is replaced, since TearDown has no other way to find it.
        shipped = engine::Resources::root();
        engine::Resources::setRoot(assets.path());
        // The cache could still hold the file read from the former root, so it is cleared with
        // every change of root.
        engine::Resources::clearCache();
        assets.write("json/model/ChallengeActivityModel.json", R"({"LstLevel": [
            {"LvID": 1, "LvMaxHuman": 900, "LevelTargetName": "Distance", "LevelTargetValue": 500},
            {"LvID": 2, "LvMaxHuman": 500, "LevelTargetName": "Distance", "LevelTargetValue": 1000},
            {"LvID": 3, "LvMaxHuman": 100, "LevelTargetName": "Distance", "LevelTargetValue": 1500}],
            "RewardCoinNum": 300, "RewardKeyNum": 2, "CoolDownSecond": 3600, "ActivityDuration": 600})");
    }
    void TearDown() override {
        engine.shutdown();
        engine::Resources::setRoot(shipped);
        engine::Resources::clearCache();
        EconomyFixture::TearDown();
    }
    // The first call reads the level file through Init(); later calls only fetch the model. A test
    // that wants another file must write it before calling this.
    ChallengeActivityModel& ladder() {
        if (!started) {
            ModelCtr::Instance().Init();
            started = true;
        }
        return *ModelCtr::Instance().GetModel<ChallengeActivityModel>(ModelType::ChallengeActivityModel);
    }

    TempDir assets;
    std::filesystem::path shipped;
    engine::Engine engine;
    bool started = false;
};

TEST_F(LadderTest, ARunAdvancesFailsOrWinsTheLadder) {
    struct Case {
        // The level expected after the report; 0 means that no challenge is under way.
        int level, value, after;
        bool result, won;
    } cases[] = {{1, 700, 2, false, false}, {2, 1000, 3, false, false}, {3, 1600, 0, true, true}};
    // The targets are 500, 1000 and 1500. 700 passes the first, 1000 exactly meets the second, so
    // reaching a target is enough, and 1600 passes the last, which ends the ladder as won.
    auto& model = ladder();
    EXPECT_TRUE(RedPointModel::Instance().GetRedPointObj(RedPointType::ChallengeActivity)->Check())
        << "open: the dot asks the player to begin";
    model.BeginChallenge();
    EXPECT_EQ(model.AcitivityBeginHuman(), 900);
    // The argument is the level's LvID, not an index from zero: LvID 1 has the target 500, while
    // index 1 would be 1000.
    EXPECT_EQ(model.GetTargetString(1), "500M");
    for (const Case& c : cases) {
        // Each case starts from the level the one before left, so a wrong level stops the test
        // here.
        ASSERT_EQ(model.CurLevel(), c.level);
        model.ReportPlayerGrades(c.value);
        EXPECT_EQ(model.CurLevel(), c.after) << c.level;
        EXPECT_EQ(model.HasLastResult(), c.result);
    }
    EXPECT_TRUE(model.IsLastSuccess());
    EXPECT_TRUE(model.IsInCoolDown());
    // CoolDownSecond is 3600 in the test's file, which reads as one full hour.
    EXPECT_EQ(model.GetCoolDownTime(), "01:00:00");
    int coins = PlayerInfoNew::Instance().amountOfCoins();
    int keys = PlayerInfoNew::Instance().amountOfKeys();
    model.SettlePreviousChallenge();
    model.SettlePreviousChallenge();
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coins + 300) << "settled once";
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfKeys(), keys + 2);
    engine::LogCapture log;
    // The win started the cool-down, which has to end before a new challenge can begin. The second
    // of the two begins below is the one that must be refused with a log line.
    model.ForceOverCoolDown();
    EXPECT_FALSE(model.IsInCoolDown());
    model.BeginChallenge();
    model.BeginChallenge();
    EXPECT_TRUE(log.contains("Challenge not over"));
    // One short of the first target of 500, so the challenge fails and the level falls back to 0.
    model.ReportPlayerGrades(499);
    EXPECT_EQ(model.CurLevel(), 0);
    EXPECT_FALSE(model.IsLastSuccess());
}

TEST_F(LadderTest, TheSavedLevelComesBackButTheWaitingResultDoesNot) {
    // The saved form is just the level number as text.
    ladder().FromFile("2");
    EXPECT_EQ(ladder().CurLevel(), 2);
    ladder().FromFile("");
    EXPECT_EQ(ladder().CurLevel(), 0);
    ladder().BeginChallenge();
    ladder().EndChallenge(true);
    // Running Init() again plays the part of a restart. The model has to be fetched anew
    // afterwards, and the settings store is left alone so that the cool-down can be found in it.
    ModelCtr::Instance().Init();
    auto& again = *ModelCtr::Instance().GetModel<ChallengeActivityModel>(ModelType::ChallengeActivityModel);
    EXPECT_FALSE(again.HasLastResult()) << "kept in memory only";
    EXPECT_TRUE(again.IsInCoolDown()) << "the cool-down lives in the settings store";
}

TEST_F(LadderTest, ALadderWithoutLevelsEndsFailed) {
    // Replaces the file SetUp wrote. It has to happen before the first ladder() call, which is
    // when the levels are read.
    assets.write("json/model/ChallengeActivityModel.json", "not json");
    engine::Resources::clearCache();
    auto& model = ladder();
    EXPECT_EQ(model.MaxLevel(), 0);
    model.BeginChallenge();
    // With no levels there is no target to meet, so even a huge distance ends the challenge as
    // failed.
    model.ReportPlayerGrades(100000);
    EXPECT_FALSE(model.IsBegin());
    EXPECT_TRUE(model.HasLastResult());
    EXPECT_FALSE(model.IsLastSuccess());
}

class ChestTest : public EconomyFixture {};

PrizeEntryNew prize(PrizeEntryTypeNew kind, int min, int max, float weight) {
    PrizeEntryNew e;
    e.itemType = kind;
    e.min = min;
    e.max = max;
    e.weight = weight;
    return e;
}

TEST_F(ChestTest, WeightedRollsAndAmounts) {
    // Only the third entry has a weight, so a roll just above 0 already passes the two zero
    // weights and lands on it. The different min values 1, 2 and 3 tell which entry came back.
    PrizeEntryPoolNew pool{{prize(PrizeEntryTypeNew::Coin, 1, 1, 0), prize(PrizeEntryTypeNew::Key, 2, 2, 0),
                            prize(PrizeEntryTypeNew::Exp, 3, 3, 5)}};
    EXPECT_EQ(pool.Roll(0.0f).min, 1) << "a zero weight first wins only at 0";
    EXPECT_EQ(pool.Roll(0.0001f).min, 3);
    EXPECT_EQ(pool.Roll(1.0f).min, 3);

    ChestNew chest;
    chest.entryCount = 2;
    // One prize per pool leaves only the amount to chance. The third pool must stay untouched, as
    // entryCount is 2.
    for (auto [lo, hi] : {std::pair{10, 11}, {10, 20}, {7, 7}}) {
        chest.PrizeEntryses.push_back(PrizeEntryPoolNew{{prize(PrizeEntryTypeNew::Coin, lo, hi, 1)}});
    }
    std::vector<std::pair<int, int>> asked;
    // The first function replaces the random pick within a pool, the second the random amount. The
    // upper bound is exclusive, so hi - 1 is the largest legal answer: 10 for 10 to 11, and 19 for
    // 10 to 20.
    auto rolled = chest.Roll([] { return 0.5f; },
                             [&](int lo, int hi) {
                                 asked.emplace_back(lo, hi);
                                 return hi - 1;
                             });
    ASSERT_EQ(rolled.size(), 2u) << "entryCount 2 of 3 pools";
    EXPECT_EQ(rolled[0].min, 10);
    EXPECT_EQ(rolled[1].min, 19);
    // A rolled prize carries its final amount in both min and max, so 10 to 20 has become 19 to
    // 19.
    EXPECT_EQ(rolled[1].max, 19);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{10, 11}, {10, 20}}));
    // Here the real random source is used, so only the range can be checked: 10 to 19.
    for (int i = 0; i < 50; ++i) {
        int amount = chest.Roll()[1].min;
        EXPECT_TRUE(amount >= 10 && amount < 20) << amount;
    }
}

TEST_F(ChestTest, PayoutsAndBadData) {
    auto& profile = PlayerInfoNew::Instance();
    // The profile may start with keys, so they are compared with this balance, while the coins are
    // expected to start at 0.
    const int keys = profile.amountOfKeys();
    PrizeModel::PayoutChestPrize(prize(PrizeEntryTypeNew::Coin, 40, 40, 1));
    PrizeModel::PayoutChestPrize(prize(PrizeEntryTypeNew::Key, 3, 3, 1));
    EXPECT_EQ(profile.amountOfCoins(), 40);
    EXPECT_EQ(profile.amountOfKeys(), keys + 3);
    int levels = 0;
    profile.onLevelChanged.subscribe([&] { ++levels; });
    // 45 points are exactly 8 + 37, the cost of two levels. The event must fire once for each
    // level gained, not once for the payout.
    PrizeModel::PayoutChestPrize(prize(PrizeEntryTypeNew::Exp, 45, 45, 1));
    EXPECT_EQ(levels, 2) << "8 then 37";
    EXPECT_EQ(profile.AmountOfLevel(), 3);
    engine::LogCapture log;
    // A kind with no payout is logged and leaves the balance at 40.
    PrizeModel::PayoutChestPrize(prize(PrizeEntryTypeNew::None, 9, 9, 1));
    EXPECT_TRUE(log.contains("暂时未处理的奖品类型None"));
    EXPECT_EQ(profile.amountOfCoins(), 40);

    // The min is given as text and is still read as the number 9, which puts it above the max of
    // 5.
    auto bad = PrizeEntryPoolNew::Parse(nlohmann::ordered_json::parse(
        R"({"prizeEntries": [{"max": 5, "itemType": 0, "min": "9", "weight": 1}]})"));
    EXPECT_EQ(bad.Roll(0.5f).min, 0) << "max below min pays nothing";
    // An empty pool still answers a roll, with a prize of amount 0 and a log line.
    auto empty = PrizeEntryPoolNew::Parse(nlohmann::ordered_json::parse(R"({"prizeEntries": []})"));
    EXPECT_EQ(empty.Roll(0.5f).min, 0);
    EXPECT_TRUE(log.contains("A chest pool has no prizes"));
}

TEST_F(ChestTest, TablesFromTheShippedFilesAndTheDefaults) {
    PrizeModel::LoadFile();
    ASSERT_NE(PrizeModel::GetChest(ChestTypeNew::Gold), nullptr);
    EXPECT_EQ(PrizeModel::GetChest(ChestTypeNew::None), nullptr);
    EXPECT_EQ(PrizeModel::GetChestTemplate(ChestTypeNew::Normal)->two.max, 200) << "both rows read from one";
    EXPECT_EQ(PrizeModel::GetPrizeEntryTemplate(PrizeEntryTypeNew::Key)->icon, "diamond");

    // An empty folder makes all three table files missing, so LoadFile() has to log each one and
    // fall back to defaults.
    TempDir empty;
    auto shipped = engine::Resources::root();
    engine::Resources::setRoot(empty.path());
    engine::Resources::clearCache();
    engine::LogCapture log;
    PrizeModel::LoadFile();
    // The root goes back before the checks: a failing ASSERT leaves the test at once and would
    // otherwise keep the empty folder as root for later tests.
    engine::Resources::setRoot(shipped);
    engine::Resources::clearCache();
    EXPECT_TRUE(log.contains("The chest file is not exist at /chest."));
    EXPECT_TRUE(log.contains("The chestTemplate file is not exist at /chestTemplate."));
    EXPECT_TRUE(log.contains("The chest file is not exist at /prizeEntryTemplate."));
    const ChestNew* chest = PrizeModel::GetChest(ChestTypeNew::GameNew);
    ASSERT_NE(chest, nullptr);
    for (const auto& p : chest->Roll()) {
        EXPECT_EQ(p.min, 0) << "a default chest pays 0";
    }
    PrizeModel::Reset();
}

class RewardQueueTest : public EconomyFixture {
protected:
    // Uid is left at its default here. AddRewardToUnlock() writes it into the caller's object,
    // which is why the tests can read it afterwards.
    static CelebrationRewardNew unlock(CelebrationRewardOriginNew origin, CelebrationRewardTypeNew type) {
        CelebrationRewardNew r;
        r.CelebrationRewardOriginNew = origin;
        r.rewardType = type;
        return r;
    }
};

TEST_F(RewardQueueTest, IdentitiesOrderAndRefusals) {
    using O = CelebrationRewardOriginNew;
    using R = CelebrationRewardTypeNew;
    auto high = unlock(O::NewHighScore, R::highscore);
    auto helm = unlock(O::HelmetUnlock, R::specialHelm);
    auto character = unlock(O::CharacterUnlock, R::character);
    // The high score is added first on purpose, so that finding it last proves the unlocks were
    // put in front.
    RewardManagerNew::AddRewardToUnlock(high, true);
    RewardManagerNew::AddRewardToUnlock(helm, true);
    RewardManagerNew::AddRewardToUnlock(helm, true);
    RewardManagerNew::AddRewardToUnlock(character, true);
    EXPECT_NE(helm.Uid, character.Uid);
    EXPECT_GT(helm.Uid, 0);
    const auto& pending = PlayerInfoNew::Instance().pendingRewards();
    ASSERT_EQ(pending.size(), 3u) << "the same reward twice is queued once";
    EXPECT_EQ(pending[0].Uid, helm.Uid) << "unlocks go in front of the high score";
    EXPECT_EQ(pending[2].Uid, high.Uid);
    EXPECT_FALSE(PlayerInfoNew::Instance().IsDirty()) << "saved";
    EXPECT_EQ(RewardManagerNew::GetRewardsToUnlockForCelebration().size(), 1u) << "the last added only";
    // With this flag on, the same call returns the whole queue of 3 instead of one reward. Paying
    // out the helmet then leaves 2.
    RewardManagerNew::canShowMultipleQueuedCelebrations = true;
    EXPECT_EQ(RewardManagerNew::GetRewardsToUnlockForCelebration().size(), 3u);
    RewardManagerNew::RewardPayedOut(helm);
    EXPECT_EQ(RewardManagerNew::rewardsToUnlockCount(), 2);

    engine::LogCapture log;
    // Both refused calls below must log their reason and leave the queue at 2.
    auto unset = unlock(O::Notset, R::coins);
    RewardManagerNew::AddRewardToUnlock(unset, true);
    EXPECT_TRUE(log.contains("RewardManagerNew You can't add a not set reward to unlock"));
    RewardManagerNew::AddRewardToUnlock(O::NewHighScore);
    EXPECT_TRUE(log.contains("RewardManger Use this method for unknown prize only"));
    EXPECT_EQ(RewardManagerNew::rewardsToUnlockCount(), 2);
}

TEST_F(RewardQueueTest, RedeemAnswers) {
    auto& redeem = RecodeManagerNew::Instance();
    auto& profile = PlayerInfoNew::Instance();
    const int keys = profile.amountOfKeys();
    engine::LogCapture log;
    // The listener only stores the goods. Payment happens in GetRecodeGoods(), so the entries with
    // "x" and "-40" still count among the 3 kept and are passed over when paying.
    redeem.RecodeListener(
        R"({"status": 200, "data": [{"goods_id": "1", "goods_num": "500"}, {"goods_id": "2", "goods_num": "x"},
            {"goods_id": "2", "goods_num": "-40"}]})");
    EXPECT_TRUE(log.contains("Redeem code accepted"));
    ASSERT_NE(redeem.GetRecodes(), nullptr);
    EXPECT_EQ(redeem.GetRecodes()->size(), 3u);
    redeem.GetRecodeGoods();
    redeem.GetRecodeGoods();
    EXPECT_EQ(profile.amountOfCoins(), 500) << "paid once";
    EXPECT_EQ(profile.amountOfKeys(), keys) << "neither an unreadable nor a negative number pays";

    // A refusal must also drop the list accepted before. The answers cover status 203, an empty
    // body, an array, an object without fields and a 200 without data.
    for (const char* answer : {R"({"status": 203, "data": []})", "", "[1]", "{}", R"({"status": 200})"}) {
        // A new capture each round, so a line logged for an earlier answer cannot satisfy the
        // check.
        engine::LogCapture refused;
        redeem.RecodeListener(answer);
        EXPECT_TRUE(refused.contains("Redeem code refused")) << answer;
        EXPECT_EQ(redeem.GetRecodes(), nullptr) << answer;
    }
    EXPECT_EQ(profile.amountOfCoins(), 500);
    // Sent again because the last answer of the loop was a different one, and result() tells only
    // about the latest.
    redeem.RecodeListener(R"({"status": 203, "data": []})");
    EXPECT_EQ(redeem.result(), RecodeResult::HadUsed);
    engine::LogCapture ignored;
    // This status is neither accepted nor refused. The text searched for is the common start of
    // both log lines, so it rules out either.
    redeem.RecodeListener(R"({"status": 500, "data": []})");
    EXPECT_FALSE(ignored.contains("Redeem code"));
}

} // namespace
