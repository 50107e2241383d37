/*
 * Checks how the profile is written to its slot files and read back, and what happens when reading
 * fails. A test writes a payload by hand or lets the profile save itself, then calls reload(),
 * which drops the instance so that the next one has to load from disk. The slots playerdata.0 to
 * playerdata.4 hold several copies: one that does not read gives way to an older one. When none
 * can be read, the game goes on with a new player and leaves the files alone.
 */
#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "game/core/FileUtilNew.h"
#include "profile/ProfileFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Key = PlayerInfoNew::Key;
using C = CharactersNew::CharacterType;
using H = HelmetsBase::HelmType;
using Entries = std::vector<std::pair<std::string, std::string>>;
using IntEntries = std::vector<std::pair<std::string, int>>;

class PlayerInfoStoreTest : public ProfileFixture {
protected:
    const std::string salt = "unit-test-salt";

    void SetUp() override {
        ProfileFixture::SetUp();
        // The salt has to be in the settings before a test first calls Instance(), because that
        // call loads the files, and a copy written under another salt does not read.
        ProfileStorage::setSettingString(PlayerInfoNew::kSaltSettingKey, salt);
    }

    // Writes a payload of our own making as the newest slot files.
    void writePayload(const Entries& values, const IntEntries& amounts = {}, const IntEntries& tiers = {},
                      std::int32_t version = 1) {
        engine::BinaryWriter w;
        // The order is fixed: version, text values, amounts, tiers. Each table begins with its
        // count, since nothing else tells the reader where it ends.
        w.writeInt32(version);
        w.writeInt32(static_cast<std::int32_t>(values.size()));
        for (const auto& [k, v] : values) {
            w.writeString(k);
            w.writeString(v);
        }
        for (const auto* table : {&amounts, &tiers}) {
            w.writeInt32(static_cast<std::int32_t>(table->size()));
            for (const auto& [k, v] : *table) {
                w.writeString(k);
                w.writeInt32(v);
            }
        }
        Bytes payload = w.take();
        // Goes round the profile's own Save, so a test can store values the profile would never
        // write, yet under a valid digest.
        FileUtilNew::Save(basePath(), &payload, salt, 0, -1, 1, 5, std::nullopt, 0, 0);
        // Lets time pass, so a second payload is not written at the same clock time as this one.
        advance(10);
    }

    // Acts as a restart: the new instance knows only what the files and settings hold.
    PlayerInfoNew& reload() {
        PlayerInfoNew::ResetInstance();
        return PlayerInfoNew::Instance();
    }

    using Bytes = FileUtilNew::Bytes;
    // Reads the stored bytes without going through the profile, so a test can look at the layout
    // itself.
    Bytes newestPayload() { return FileUtilNew::Load(basePath(), salt, std::nullopt, true); }
};

TEST_F(PlayerInfoStoreTest, FreshInstallStartsANewPlayerAndErasesSettings) {
    // A setting left from before shows the erase: with no files at all the player is new, and old
    // settings go. The salt has to stay, or files saved with it would no longer read.
    ProfileStorage::setSettingString("SomeSetting", "1");
    auto& p = PlayerInfoNew::Instance();
    EXPECT_FALSE(ProfileStorage::hasSetting("SomeSetting"));
    EXPECT_EQ(ProfileStorage::settingString(PlayerInfoNew::kSaltSettingKey), salt)
        << "the salt outlives the erase";
    // Nothing is on disk yet, so the new player has to be dirty for SaveIfDirty to write it.
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(p.amountOfKeys(), 5);
    EXPECT_EQ(p.AmountOfLevel(), 1);
    EXPECT_EQ(p.currentTaskSet(), -1);
    EXPECT_EQ(p.GetUpgradeAmount(PropTypeNew::helmet), 3);
    EXPECT_EQ(p._achievementProgress.size(), 4u);
    EXPECT_EQ(p._collectedCharacterTokens.size(), 5u);
    EXPECT_EQ(p.firstInstallDate(), engine::Clock::utcNowMicros());
    EXPECT_EQ(PlayerInfoNew::PublishedInstance(), &p);
}

TEST_F(PlayerInfoStoreTest, PayloadLayoutIsVersionValuesAmountsTiers) {
    auto& p = PlayerInfoNew::Instance();
    p.Save();
    Bytes payload = newestPayload();
    engine::BinaryReader r(payload);
    EXPECT_EQ(r.readInt32(), 1);
    EXPECT_EQ(r.readInt32(), 94) << "no mission set yet: no progress list";
    std::vector<std::string> names;
    for (int i = 0; i < 94; ++i) {
        names.push_back(r.readString());
        r.readString();
    }
    // Samples from the start, the middle and the end pin the order in which the values are
    // written.
    EXPECT_EQ(names.front(), "AmountOfCoins");
    EXPECT_EQ(names[1], "AmountOfLevel");
    EXPECT_EQ(names[63], "TopRunDataNew");
    EXPECT_EQ(names[64], "AchievementProgress");
    EXPECT_EQ(names.back(), "BackMainCount");
    auto amounts = FileUtilNew::ReadEnumIntDictionary<PropTypeNew>(r);
    // Consumable kinds are written even when their amount is 0; a new player owns three helmets
    // and none of the others.
    EXPECT_EQ(amounts, (std::map<PropTypeNew, int>{{PropTypeNew::helmet, 3},
                                                   {PropTypeNew::headstart500, 0},
                                                   {PropTypeNew::headstart2000, 0},
                                                   {PropTypeNew::chest, 0},
                                                   {PropTypeNew::scorebooster, 0}}));
    auto tiers = FileUtilNew::ReadEnumIntDictionary<PropTypeNew>(r);
    EXPECT_EQ(tiers.size(), 4u);
    // The tiers are the last part, so nothing may be left over after them.
    EXPECT_EQ(r.remaining(), 0u);

    // Beginning a mission set creates its progress list, and that is the one value more in the
    // table: 95 instead of 94.
    p.InitCurrentTaskSet(0, 3, true);
    p.Save();
    payload = newestPayload();
    engine::BinaryReader r2(payload);
    r2.readInt32();
    auto table = FileUtilNew::ReadEnumStringDictionary<Key>(r2);
    EXPECT_EQ(table.size(), 95u);
    EXPECT_EQ(table.at(Key::CurrentMissionSetProgress), "0,0,0");
    EXPECT_EQ(table.at(Key::AmountOfKeys), "5");
    EXPECT_EQ(table.at(Key::CurrentHoverboard), "normal");
    EXPECT_EQ(table.at(Key::MenuSliderShow), "True");
    EXPECT_EQ(table.at(Key::LastPlayTime), "07/04/2024 18:30:05");
}

TEST_F(PlayerInfoStoreTest, EveryStoredValueSurvivesARoundTrip) {
    auto& p = PlayerInfoNew::Instance();
    // The values set from here on differ from a new player's, and the numbers mostly from each
    // other, so a value that is lost or stored under the wrong name changes the result.
    p.amountOfCoins(1234);
    p.AmountOfLevel(10);
    p.AmountOfExp(17);
    p.LevelTaskPayed(true);
    p.highestScore(98765);
    p._dailyLandingPayedOut = true;
    p.currentCharacter(3);
    p.InitCurrentTaskSet(6, 3, true);
    p.SetCurrentTaskProgress(1, 42);
    p._lastShowFreeUpgradeDate = utcMicros(2023, 1, 2, 3, 4, 5);
    p._freeUpgradeCount = 7;
    p.transcendByLeadborad(true);
    p.lotteryWatchViewRemainCount(9);
    p.lastLotteryFreeViewDateTime(utcMicros(2022, 12, 31, 23, 59, 59));
    p.lotteryFreeRemainCount(4);
    p._lastLotteryFreeDateTime = utcMicros(2024, 2, 29, 12, 0, 0);
    p.lastPlayDate(utcMicros(2024, 3, 1));
    p.amountOfSuperChestesOpened(11);
    p.hasReceivedFirstMBKey(true);
    p.hasReceivedFirstSMBKey(true);
    p.tutorialCompleted(true);
    p.tutorialStep(5);
    p.GetTaskPlayerLevel(8);
    p.hasSubscribed(true);
    p.hasRemoveAd(true);
    p.hasDoubleCoins(true);
    p.firstInstallDate(utcMicros(2020, 5, 6, 7, 8, 9));
    p.showWatchVideoPopupCount(12);
    p._numberOfRunsSinceLastGuideline = 3;
    p.autoShowChangePlayerName(false);
    p.hasFacebookLogin(true);
    p.menuSliderShow(false);
    p.firstGameOverNoRemind(false);
    p.hasShownTask1Popup(true);
    p.shouldShowTask1Popup(true);
    p.gameOverFullAdCount(13);
    p.gameOverFullAdDate(utcMicros(2024, 7, 1));
    p.forceNextCityOrder(2);
    p.ignoreSubscriptionPopup(true);
    p.ignoreSubscriptionNextTime(utcMicros(2024, 8, 1));
    p.gameoverUITryCount(1);
    p.gameoverUITryNextTime(utcMicros(2024, 8, 2));
    p._gameOverDoubleCoinsShowCountOneDay = 14;
    p._gameOverDoubleCoinsShowCountTwoDay = 15;
    p.gameOverDoubleCoinsShowCountLastDay(16);
    p.watchDoublePlayerLevel(17);
    p.playOnceTimes(18);
    p.playDailyTimes(19);
    p._updateDateTime = utcMicros(2024, 6, 1);
    p.openAppCountDaily(20);
    p._lastGameOverDoubleCoinsDateTime = utcMicros(2024, 6, 2);
    p.playerLevel(2);
    p.ignoreTrailRolePopup(true);
    p.hasShownKeysPopup(true);
    p.updateRewardIndex(21);
    p.updateFromLastApp(true);
    p._lastPushLocalNotificationDateTime = utcMicros(2024, 6, 3);
    p._lastOpenGameDateTime = utcMicros(2024, 6, 4);
    p.WatchVideoSuccessNum(22);
    p.OpenGameAppAmount(23);
    p._gameOverDoubleCoinViewCycleCount = 24;
    p.donotClickGameOverDoubleCoinViewCount(25);
    p.isNewPlayer(true);
    p._lastGameOverDoubleCoinViewDate = utcMicros(2024, 6, 5);
    p.TopRunDataNew().playerName = "Runner";
    p.TopRunDataNew().hasGoldMedal = 2;
    // Four entries, as many as there are achievements. A load cuts or fills this list to that
    // length, so any other length would come back changed.
    p._achievementProgress = {1, 2, 3, 4};
    p._achievementAwardPayedOut = {true, false, true, false};
    p._onlineRewardPayedOut = {false, true, false, true};
    p._taskRewardPayedOut = {true, true, false};
    p._onlineTotalSeconds = 3600;
    p._openAppInNewDayStartDateTime = utcMicros(2024, 6, 6);
    p._currentTrialProgress = {4, 5, 6};
    p._currentTrialIndex = 2;
    p.totalTrialDays(26);
    p.CollectSymbol(C::MissCup, 27);
    p._dailyLandingInRow = 3;
    p._dailyLandingLastPayoutDayOfYear = 185;
    p.taskCompletedSum(28);
    p.MarkHelmetAsSeen(H::bouncer);
    // The board is unlocked before it is chosen as the current one.
    p.UnlockHelmet(H::star);
    p.currentHelmet(H::star);
    p.AddTransactionToHistory("order1", "item1");
    p._hasCharacterBeenSeen[C::FrogMan] = true;
    p.amountOfKeys(29);
    p.UnlockTheme(C::WoodMan, 2);
    p.SetLastSelectedTheme(C::WoodMan, 2);
    p.ThemeSeen(C::WoodMan, 1);
    p.AddWallWalkingTutorial("Rome");
    CelebrationRewardNew reward;
    reward.CelebrationRewardOriginNew = CelebrationRewardOriginNew::ChestNew;
    reward.rewardType = CelebrationRewardTypeNew::coins;
    reward.Uid = 77;
    p.AddPendingReward(reward);
    // The high score is added second, which is also where the queue would keep it; the order is
    // checked after the reload.
    reward.Uid = 78;
    reward.CelebrationRewardOriginNew = CelebrationRewardOriginNew::NewHighScore;
    p.AddPendingReward(reward);
    p.gameOverDoubleConfirmNoRemind(true);
    p.numberOfRuns(30);
    p.amountOfGameChestesOpened(31);
    p._dicCharacterAdUnlock[C::TreeMan] = 2;
    p.BackMainCount(32);
    p.IncreaseUpgradeAmount(PropTypeNew::headstart500, 4);
    p.IncreasePowerupTier(PropTypeNew::coinmagnet);
    p.IsAppraised(true); // saves at once
    EXPECT_FALSE(p.IsDirty());
    // Keeps the whole payload, because comparing bytes covers every stored value, also those with
    // no check of their own below.
    Bytes first = newestPayload();

    auto& q = reload();
    EXPECT_FALSE(q.IsDirty());
    // Save writes even though nothing is dirty, so the new payload is made from the loaded values
    // alone.
    q.Save();
    EXPECT_EQ(newestPayload(), first) << "a load followed by a save reproduces the file";
    EXPECT_EQ(q.amountOfCoins(), 1234);
    EXPECT_EQ(q.AmountOfLevel(), 10);
    EXPECT_EQ(q.AmountOfExp(), 17);
    EXPECT_EQ(q.currentTaskSet(), 6);
    EXPECT_EQ(q.GetCurrentTaskProgress(1), 42);
    EXPECT_EQ(q.lastLotteryFreeViewDateTime(), utcMicros(2022, 12, 31, 23, 59, 59));
    EXPECT_EQ(q.TopRunDataNew().playerName, "Runner");
    EXPECT_EQ(q.GetCollectedSymbols(C::MissCup), 27);
    EXPECT_EQ(q.currentHelmet(), H::star);
    EXPECT_EQ(q.GetIndexForLastSelectedTheme(C::WoodMan), 2);
    ASSERT_EQ(q.pendingRewards().size(), 2u);
    EXPECT_EQ(q.pendingRewards()[1].Uid, 78);
    EXPECT_EQ(q.GetUpgradeAmount(PropTypeNew::headstart500), 4);
    EXPECT_EQ(q.GetCurrentTier(PropTypeNew::coinmagnet), 1);
    EXPECT_TRUE(q.IsAppraised());
}

TEST_F(PlayerInfoStoreTest, LoadHoldsValuesToTheirRanges) {
    struct Case {
        std::string level, coins;
        int wantLevel, wantCoins;
    };
    // Levels are held to 1 to 999 and coins to at least 0, and blanks round a number are ignored.
    // Bringing a value into range does not make the profile dirty.
    for (const Case& c : {Case{"0", "-20", 1, 0}, Case{"-4", "5", 1, 5}, Case{"1500", " 7 ", 999, 7}}) {
        writePayload({{"AmountOfLevel", c.level}, {"AmountOfCoins", c.coins}});
        auto& p = reload();
        EXPECT_EQ(p.AmountOfLevel(), c.wantLevel) << c.level;
        EXPECT_EQ(p.amountOfCoins(), c.wantCoins) << c.coins;
        EXPECT_EQ(p.amountOfKeys(), 5) << "absent keys";
        EXPECT_FALSE(p.IsDirty());
    }
}

TEST_F(PlayerInfoStoreTest, LevelAndExperienceLoadUnchangedBelowTheNeed) {
    writePayload({{"AmountOfLevel", "10"}, {"AmountOfExp", "200"}});
    auto& p = reload();
    EXPECT_EQ(p.AmountOfLevel(), 10);
    EXPECT_EQ(p.AmountOfExp(), 200);
    // Loaded experience pays for levels as AmountOfExp does: 45 - 8 - 37 = 0, two levels up from
    // 1.
    writePayload({{"AmountOfLevel", "1"}, {"AmountOfExp", "45"}});
    EXPECT_EQ(reload().AmountOfLevel(), 3) << "stored experience beyond the need raises the level";
}

TEST_F(PlayerInfoStoreTest, ListsAndTablesAdaptToTheCurrentTables) {
    // One payload with a misfit for each rule. Seven tokens are cut to the five characters, one
    // achievement value is filled up to four with zeros, and a character, board or date that does
    // not fit falls back to its default. Unknown names are passed over.
    writePayload({{"CollectedCharacterTokens", "1,2,3,4,5,6,7"},
                  {"AchievementProgress", "9"},
                  {"CurrentCharacter", "17"},
                  {"CurrentHoverboard", "rome"},
                  {"LastPlayTime", "13/45/2024 99:00:00"},
                  {"FirstInstallDate", "2023-02-03 04:05:06"},
                  {"NoSuchKey", "1"},
                  {"Stats", "1"}},
                 {{"flypack", 2}}, {{"helmet", 5}, {"COINMAGNET", 3}});
    auto& p = reload();
    EXPECT_EQ(p._collectedCharacterTokens, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(p._achievementProgress, (std::vector<int>{9, 0, 0, 0}));
    EXPECT_EQ(p.currentCharacter(), 0);
    EXPECT_EQ(p.currentHelmet(), H::normal) << "no such board in the table";
    EXPECT_EQ(p.lastPlayDate(), engine::Clock::utcNowMicros());
    // Dates written with the year first and dashes are read too.
    EXPECT_EQ(p.firstInstallDate(), utcMicros(2023, 2, 3, 4, 5, 6));
    EXPECT_EQ(p.GetUpgradeAmount(PropTypeNew::flypack), 2) << "amounts take any kind";
    EXPECT_EQ(p.upgradeTiers.count(PropTypeNew::helmet), 0u) << "tiers only of tiered kinds";
    // The name was stored in capitals, so kinds are matched without regard to case.
    EXPECT_EQ(p.GetCurrentTier(PropTypeNew::coinmagnet), 3);
    // With no stored list there is no value at all, which differs from a list of zeros: no mission
    // set has begun.
    EXPECT_FALSE(p._currentTaskProgress);

    writePayload({{"CollectedCharacterTokens", "4"}, {"CurrentHoverboard", "7"}});
    EXPECT_EQ(reload()._collectedCharacterTokens, (std::vector<int>{4, 0, 0, 0, 0}));
    EXPECT_EQ(PlayerInfoNew::Instance().currentHelmet(), H::star) << "a member's number reads too";
}

// A payload that cannot be read may still be the player's (a newer build, a repair):
// the game plays on a new player in memory, keeps the settings and writes over nothing.
TEST_F(PlayerInfoStoreTest, UnreadableCopiesStartANewPlayerInMemoryAndStayOnDisk) {
    // In each case files exist but none can be used, unlike a fresh install, where there are none.
    // The two must not be mixed up, because a fresh install erases the settings and may save.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"an unreadable list",
         [this] {
             // One bad element fails the whole list and with it the copy, whereas a bad single
             // value, such as a date, just falls back to its default.
             writePayload(
                 {{"AmountOfCoins", "50"}, {"HasShownKeysPopup", "True"}, {"AchievementProgress", "1,x,3"}});
         }},
        {"a newer payload version",
         [this] {
             // The layout is the same as before, but the version alone makes the copy unreadable,
             // since a newer build may mean something else by it.
             writePayload({{"AmountOfCoins", "50"}}, {}, {}, 2);
         }},
        {"every copy damaged",
         [this] {
             writePayload({{"AmountOfCoins", "50"}});
             // One write leaves two copies, in slots 0 and 1. Both have to be damaged, or the load
             // would succeed with the other one. A single changed bit is enough.
             for (int n : {0, 1}) {
                 auto file = dir.path() / ("playerdata." + std::to_string(n));
                 auto bytes = *engine::PersistentData::readAllBytes(file);
                 bytes.at(30) ^= 1;
                 engine::PersistentData::writeAllBytesAtomic(file, bytes);
             }
         }},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        // Removes the copies of the case before; a readable one among them would be taken as an
        // older save.
        for (int n = 0; n < 5; ++n) {
            std::filesystem::remove(dir.path() / ("playerdata." + std::to_string(n)));
        }
        write();
        ProfileStorage::setSettingString("Other", "x");
        // Takes the content of all five slots, with no value for a missing file, so a file that is
        // newly made is noticed as well as one that is changed.
        auto files = [&] {
            std::vector<std::optional<std::vector<std::uint8_t>>> bytes;
            for (int n = 0; n < 5; ++n) {
                bytes.push_back(
                    engine::PersistentData::readAllBytes(dir.path() / ("playerdata." + std::to_string(n))));
            }
            return bytes;
        };
        const auto before = files();
        engine::LogCapture log;
        auto& p = reload();
        EXPECT_TRUE(p.FilesUnreadable());
        EXPECT_FALSE(p.LoadedFromFile());
        EXPECT_EQ(p.amountOfCoins(), 0);
        EXPECT_TRUE(ProfileStorage::hasSetting("Other")) << "the settings are not erased";
        EXPECT_TRUE(log.contains("playing on a new player in memory"));
        // Tries both ways of saving, on request and from within a method. Neither may touch the
        // slots, and the profile stays dirty because nothing was stored.
        p.amountOfCoins(7);
        p.SaveIfDirty();
        p.AddAdsUnlockCharacter(C::FrogMan); // saves at once
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(p.IsDirty());
    }
}

TEST_F(PlayerInfoStoreTest, AnUnreadableListKeepsTheValuesTheResetDoesNotName) {
    // The coins and the popup flag were both read before the load failed. Starting a new player
    // sets the coins back to 0 but does not touch the flag.
    writePayload({{"AmountOfCoins", "50"}, {"HasShownKeysPopup", "True"}, {"AchievementProgress", "1,x,3"}});
    auto& p = reload();
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_TRUE(p.hasShownKeysPopup()) << "values the reset does not name keep what was read";
    EXPECT_TRUE(p.IsDirty());
}

TEST_F(PlayerInfoStoreTest, AValidDigestWithAnUnreadablePayloadFallsBackToAnOlderCopy) {
    writePayload({{"AmountOfCoins", "50"}});
    // This newer copy has a correct digest but a run record that does not read, so the digest
    // alone cannot decide. The loader has to read the content, give the copy up and go on to the
    // one before, keeping nothing of the 60 coins.
    writePayload({{"AmountOfCoins", "60"}, {"TopRunDataNew", "[1,2]"}});
    ProfileStorage::setSettingString("Other", "x");
    engine::LogCapture log;
    auto& p = reload();
    EXPECT_EQ(p.amountOfCoins(), 50);
    EXPECT_FALSE(p.IsDirty());
    EXPECT_TRUE(ProfileStorage::hasSetting("Other")) << "the player was not wiped";
}

TEST_F(PlayerInfoStoreTest, DamagedCountsFailTheLoadWithoutHuntingMemory) {
    engine::BinaryWriter w;
    w.writeInt32(1);
    // Claims 2147483647 pairs where one follows. The reader has to fail when the bytes run out,
    // and must not set aside memory for the claimed count first.
    w.writeInt32(0x7FFFFFFF);
    w.writeString("AmountOfCoins");
    w.writeString("5");
    Bytes payload = w.take();
    FileUtilNew::Save(basePath(), &payload, salt, 0, -1, 1, 5, std::nullopt, 0, 0);
    auto& p = reload();
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_TRUE(p.IsDirty());
}

TEST_F(PlayerInfoStoreTest, PendingRewardsSkipAPieceThatDoesNotRead) {
    CelebrationRewardNew r;
    r.CelebrationRewardOriginNew = CelebrationRewardOriginNew::ChestNew;
    r.rewardType = CelebrationRewardTypeNew::keys;
    r.Uid = 5;
    std::string good = r.ToString();
    // Between two good rewards stand an empty piece and one with an unknown origin; both are
    // skipped. The good ones share Uid 5 and both stay, so a load does not refuse a repeated Uid
    // as AddPendingReward does.
    writePayload({{"PendingRewards", good + ";;Bogus,coins,1,WoodMan,0,normal,helmPower,gem,1,1,0;" + good}});
    auto& p = reload();
    ASSERT_EQ(p.pendingRewards().size(), 2u);
    EXPECT_EQ(p.pendingRewards()[0].rewardType, CelebrationRewardTypeNew::keys);
}

TEST_F(PlayerInfoStoreTest, SaltComesFromTheSettingAndMismatchIsCorrupt) {
    auto& p = PlayerInfoNew::Instance();
    p.amountOfCoins(10);
    p.Save();
    // Under another salt the saved file does not read, so the player has 0 coins, but the file
    // must not be replaced by that new player.
    ProfileStorage::setSettingString(PlayerInfoNew::kSaltSettingKey, "another-salt");
    EXPECT_EQ(reload().amountOfCoins(), 0);
    ProfileStorage::setSettingString(PlayerInfoNew::kSaltSettingKey, salt);
    EXPECT_EQ(reload().amountOfCoins(), 10) << "the files that did not read under another salt are intact";

    // The slots have to be empty here. Files left from the first salt would count as unreadable
    // under the built-in one, and q would then refuse to save.
    for (int n = 0; n < 5; ++n) {
        std::filesystem::remove(dir.path() / ("playerdata." + std::to_string(n)));
    }
    ProfileStorage::deleteAllSettings(); // built-in salt
    auto& q = reload();
    q.amountOfCoins(11);
    q.Save();
    EXPECT_EQ(reload().amountOfCoins(), 11);
    EXPECT_FALSE(FileUtilNew::TryLoadFile(dir.path() / "playerdata.2", Bytes(salt.begin(), salt.end())));
}

TEST_F(PlayerInfoStoreTest, FailedSaveLogsAndStaysDirty) {
    // The instance is made before the slots are blocked, so it loads as a fresh install and is
    // allowed to save.
    auto& p = PlayerInfoNew::Instance();
    for (int n = 0; n < 5; ++n) {
        // A directory under the name of each slot leaves the save no place to write to.
        std::filesystem::create_directory(dir.path() / ("playerdata." + std::to_string(n)));
    }
    engine::LogCapture log;
    p.Save();
    EXPECT_TRUE(log.contains("Error saving player info: "));
    // The log can be read by others, so the message must not give away the salt.
    EXPECT_FALSE(log.contains(salt));
    // Staying dirty means the next SaveIfDirty tries again, and the change is not lost.
    EXPECT_TRUE(p.IsDirty());
}

} // namespace

namespace {

TEST_F(PlayerInfoStoreTest, AnOrderIdHoldingACommaIsCreditedOnceAcrossARestart) {
    auto& p = PlayerInfoNew::Instance();
    // The comma is also what separates the fields of the stored table. If it were not marked as
    // text, GPA.12 and 34 would come back as separate fields, the id would not be found, and the
    // same order would be credited again.
    EXPECT_TRUE(p.AddTransactionToHistory("GPA.12,34", "coins,500"));
    p._wallWalkTutorialCount["Paris, France"] = 2;
    p.Save();
    auto& q = reload();
    EXPECT_FALSE(q.AddTransactionToHistory("GPA.12,34", "coins,500")) << "the same order is no new credit";
    EXPECT_EQ(q._inappHistory, (std::map<std::string, std::string>{{"GPA.12,34", "coins,500"}}));
    EXPECT_EQ(q._wallWalkTutorialCount, (std::map<std::string, int>{{"Paris, France", 2}}));
}

TEST_F(PlayerInfoStoreTest, ADamagedPendingRewardIsLeftOutNotPaidAsADefault) {
    CelebrationRewardNew r;
    r.rewardType = CelebrationRewardTypeNew::keys;
    r.amount = 3;
    // A piece with just three fields and a bare x stand on either side of a good reward. Filling
    // in what is missing with defaults would pay out 1000 coins from damaged text, so both are
    // left out whole and only the 3 keys remain.
    writePayload({{"PendingRewards", "ChestNew,coins,1000;" + r.ToString() + ";x"}});
    auto& p = reload();
    ASSERT_EQ(p.pendingRewards().size(), 1u);
    EXPECT_EQ(p.pendingRewards()[0].rewardType, CelebrationRewardTypeNew::keys);
    EXPECT_EQ(p.pendingRewards()[0].amount, 3);
}

} // namespace
