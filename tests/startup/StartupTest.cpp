/*
 * Runs start-up against a scratch data folder and a clock fixed at noon, and checks what it leaves
 * in the profile, the settings store, the analytics journal and the scene list. Some tests load
 * the shipped scenes, others build only the GlobalInit and LoadingScreen objects to control one
 * input, and the StartupRules tests call single rules without an engine. Profile and settings are
 * process-wide instances, so a test that wants them read from disk again resets them first. Files
 * are damaged between such a reset and the next load.
 */
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "game/core/DevicePerformanceEvaluator.h"
#include "game/core/GlobalInitNew.h"
#include "game/core/LoadSceneNew.h"
#include "game/core/PlayerInfoNew.h"
#include "game/fx/SettingsNew.h"
#include "game/platform_sdk/AnalyticsJournal.h"
#include "game/platform_sdk/DemoSdk.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/platform_sdk/ZenpaSdk.h"
#include "game/progression/TasksManagerNew.h"
#include "game/ui_framework/UIScreenTool.h"
#include "support/ShippedMenu.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// In microseconds, the unit the fake clock is set in.
constexpr std::int64_t kDay = 86'400LL * 1'000'000LL;
// Integer division drops the part of the day already gone: 1,700,000,000 s is day 19,675 plus
// 80,000 s, so the day starts at 1,699,920,000 s and noon is 1,699,963,200 s. From noon, a quarter
// day back is still the same UTC day.
constexpr std::int64_t kNoon = 1'700'000'000LL * 1'000'000LL / kDay * kDay + kDay / 2;

class StartupTest : public ::testing::Test {
protected:
    // The folder and the clock are set before the singletons are reset, so whatever is built
    // afresh starts from the scratch folder and the fixed time.
    void SetUp() override {
        engine::PersistentData::setPath(dir.path());
        engine::Clock::setFake(kNoon);
        resetSingletons();
        test_support::useRoomyDevice();
    }
    void TearDown() override {
        resetSingletons();
        engine::Clock::useSystem();
        engine::PersistentData::resetPath();
    }
    static void resetSingletons() { LoadSceneNew::ResetStartUpState(); }
    // What reached the channel, as the desktop build's analytics journal shows it.
    bool sent(const std::string& fragment) const {
        // Flushed first, because the check reads the journal's file and not its memory. A journal
        // that cannot be read counts as not sent.
        Zenpa::AnalyticsJournal::Instance().Flush();
        auto text = engine::PersistentData::readAllText(engine::PersistentData::file("analytics.jsonl"));
        return text && text->find(fragment) != std::string::npos;
    }
    TempDir dir;
};

TEST_F(StartupTest, FirstInstallRunsTheWholeLoadingSequence) {
    engine::Engine e;
    ASSERT_NE(e.loadScene("LoadingScene"), nullptr);
    // Loading the scene only begins the sequence; the frames stepped by finishShippedLoad carry it
    // to the end.
    EXPECT_FALSE(LoadSceneBase::finished);
    ASSERT_TRUE(test_support::finishShippedLoad(e, test_support::ShippedLoad::within(300)));
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_NE(e.findScene("Merge"), nullptr);

    auto& store = engine::SettingsStore::instance();
    EXPECT_EQ(store.getInt("FistInstallDate", 0), 1);
    // A first install is marked 1 here, while a returning player without the key gets 2, as
    // ReturningPlayerDayBookkeeping shows.
    EXPECT_EQ(store.getInt("PlayerHasLevel", 0), 1);
    auto& profile = PlayerInfoNew::Instance();
    EXPECT_EQ(profile.AmountOfLevel(), 1);
    EXPECT_TRUE(profile.isNewPlayer());
    EXPECT_EQ(profile.firstInstallDate(), kNoon);
    EXPECT_EQ(profile.OpenGameAppAmount(), 1);

    // The last events and the unloading of the loading scene may come after the loading counts as
    // finished, so some more frames are stepped before they are checked.
    e.stepFrames(20, 1.0f / 60);
    EXPECT_TRUE(sent("首帧"));
    EXPECT_TRUE(sent("loading_time"));
    EXPECT_TRUE(sent("尾帧"));
    EXPECT_EQ(e.findScene("LoadingScene"), nullptr) << "the loading scene unloads itself";
    EXPECT_NE(GlobalInitNew::Instance(), nullptr) << "the start-up object outlives its scene";
}

TEST_F(StartupTest, TheShippedBuildComesUpOnTheFallbackChannelWithAdvertisingBound) {
    engine::Engine e;
    // Capturing has to begin before the load, since the message about the channel is logged during
    // start-up.
    engine::LogCapture log;
    ASSERT_TRUE(test_support::loadShippedScenes(e, test_support::ShippedLoad::within(300)));
    e.stepFrames(20, 1.0f / 60);

    // The build's channel has no implementation here: the fallback is told, not silent.
    EXPECT_TRUE(log.contains("Zenpa.QelGoogleSdk"));
    EXPECT_NE(dynamic_cast<Zenpa::DemoSdk*>(Zenpa::ZenpaSdk::Instance().Sdk()), nullptr);
    SDKBridgerBase* bridger = SDKManager::Instance().SDKBridger();
    ASSERT_NE(bridger, nullptr);
    EXPECT_TRUE(bridger->IsInit());
    // The fallback answers the remote configuration at once with nothing: the default
    // record switches advertising on, yet no video is ever ready.
    EXPECT_FALSE(bridger->IsPure);
    EXPECT_FALSE(SDKManager::Instance().GetVideoFlag());
    int failed = 0;
    // No frame is stepped before the count is checked, so the failure callback has to run inside
    // TriggerAd itself.
    UIScreenExtend::UIScreenTool::Instance().TriggerAd(AdType::RewardedVideo, nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);

    // The fragment is matched as plain text, so the order of the keys and the spacing of the
    // journal line count too.
    EXPECT_TRUE(sent(R"({"category":"startAPP_loading","fields":{"view_state":"首帧"},"level":0})"));
    EXPECT_TRUE(sent(R"("fields":{"loading_time":)")) << "the loading time leaves as a number";
}

TEST_F(StartupTest, ProgressBarAdvancesInEqualShares) {
    engine::Engine e;
    auto& initObject = e.createObject("GlobalInit");
    // A component added to an active object starts up at once, so the object stays inactive until
    // its scene list is filled.
    initObject.setActive(false);
    auto& init = initObject.addComponent<GlobalInitNew>();
    // Three cities on top of the first "Merge" load make four loads, so each share of the bar is
    // 1/4.
    init.citiesScenename = {"Merge", "Merge", "Merge"};
    initObject.setActive(true);
    auto& screenObject = e.createObject("LoadingScreen");
    auto& screen = screenObject.addComponent<LoadSceneNew>();
    std::vector<float> bars;
    for (int i = 0; i < 200 && !LoadSceneBase::finished; ++i) {
        e.step(1.0f / 60);
        // Only changes are kept, so bars holds the path of the slider without the frames in which
        // it stood still.
        if (bars.empty() || bars.back() != screen.slider) {
            bars.push_back(screen.slider);
        }
    }
    ASSERT_TRUE(LoadSceneBase::finished);
    // Each of the four loads starts at its share's lower edge and moves within its share.
    for (float edge : {0.0f, 0.25f, 0.5f, 0.75f}) {
        EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [edge](float b) {
            return std::fabs(b - edge) < 1e-5f;
        })) << edge;
    }
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end()));
    // The highest value seen while loading stays inside the last share, from 0.75 to just under 1.
    EXPECT_LT(bars.back(), 1.0f);
}

TEST_F(StartupTest, MissingCityIsReportedAndSkipped) {
    engine::Engine e;
    auto& initObject = e.createObject("GlobalInit");
    initObject.setActive(false);
    auto& init = initObject.addComponent<GlobalInitNew>();
    init.citiesScenename = {"Atlantis"};
    init.cityScenename = "Atlantis";
    initObject.setActive(true);
    e.createObject("LoadingScreen").addComponent<LoadSceneNew>();
    // A city that cannot be loaded must not hold up the sequence: the loading still has to finish
    // within its frames, and the failure shows only in the journal.
    ASSERT_TRUE(test_support::finishShippedLoad(e, test_support::ShippedLoad::within(300)));
    e.stepFrames(10, 1.0f / 60);
    EXPECT_TRUE(sent("错误原因：Atlantis场景加载失败"));
}

TEST_F(StartupTest, ReturningPlayerDayBookkeeping) {
    // A profile that cannot be read clears the settings store, so make the profile first.
    auto& profile = PlayerInfoNew::Instance();
    auto& store = engine::SettingsStore::instance();
    // With the install mark set, start-up takes the returning player's path and not the first
    // install's.
    store.setInt("FistInstallDate", 1);
    profile.lastPlayDate(kNoon - kDay / 4); // earlier the same day
    profile.playOnceTimes(5000);
    profile.playDailyTimes(1000);
    profile.openAppCountDaily(1);
    {
        engine::Engine e;
        e.createObject("GlobalInit").addComponent<GlobalInitNew>();
        EXPECT_EQ(store.getInt("PlayerHasLevel", 0), 2) << "first start after levels came in";
        EXPECT_EQ(profile.AmountOfLevel(), std::max(1, profile.currentTaskSet() + 1)) << "levels start at 1";
        // The last session's play time is added to the day's total: 5000 + 1000 = 6000.
        EXPECT_EQ(profile.playDailyTimes(), 6000);
        EXPECT_EQ(profile.openAppCountDaily(), 2);
    }
    // Only GlobalInitNew is reset between the days; the profile and store stay in memory, so each
    // block goes on from the values the one before it left.
    GlobalInitNew::ResetForTests();
    engine::Clock::setFake(kNoon + kDay);
    {
        engine::Engine e;
        e.createObject("GlobalInit").addComponent<GlobalInitNew>();
        EXPECT_EQ(profile.playDailyTimes(), 0);
        EXPECT_EQ(profile.openAppCountDaily(), 2) << "one day later the opening count is kept";
        EXPECT_EQ(profile.lastPlayDate(), kNoon + kDay);
    }
    GlobalInitNew::ResetForTests();
    // The last play date is now kNoon + kDay, so this start comes three days later, and the
    // opening count begins again at 1 instead of being kept.
    engine::Clock::setFake(kNoon + 4 * kDay);
    {
        engine::Engine e;
        e.createObject("GlobalInit").addComponent<GlobalInitNew>();
        EXPECT_EQ(profile.openAppCountDaily(), 1);
    }
}

// Whatever happened to settings.json, a profile that loads is the player's: the start-up
// neither runs the first-install reset on it nor overwrites its files.
TEST_F(StartupTest, SettingsDamageNeverTouchesTheProfile) {
    // No text means the file is removed, while an empty text leaves a file of zero length; the two
    // are separate cases.
    const std::vector<std::pair<const char*, std::optional<std::string>>> damage = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"truncated", "{\"FistInstallDate\": 1, \"PlayerHa"},
        {"wrong kind", "[1, 2, 3]"},
        {"a number beyond a double", "{\"FistInstallDate\": 1e999}"},
        {"one odd value", "{\"FistInstallDate\": 1, \"PlayerHasLevel\": 2, \"Odd\": [1]}"},
    };
    for (const auto& [name, text] : damage) {
        SCOPED_TRACE(name);
        // Each case begins with an empty folder, so a settings.json.damaged left by one case
        // cannot satisfy the check of the next.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        resetSingletons();
        {
            auto& profile = PlayerInfoNew::Instance();
            profile.AmountOfLevel(7);
            profile.amountOfCoins(1234);
            profile.Save();
            auto& store = engine::SettingsStore::instance();
            store.setInt("FistInstallDate", 1);
            store.setInt("PlayerHasLevel", 2);
            store.setString("Keep", "me");
            ASSERT_TRUE(store.save());
        }
        // Drops the good values from memory, so that start-up has to work from the files, with the
        // settings damaged just below.
        resetSingletons();
        const auto settingsFile = dir.path() / engine::SettingsStore::kFileName;
        if (text) {
            engine::PersistentData::writeAllTextAtomic(settingsFile, *text);
        } else {
            std::filesystem::remove(settingsFile);
        }
        engine::Engine e;
        ASSERT_TRUE(test_support::loadShippedScenes(e, test_support::ShippedLoad::within(300)));
        auto& profile = PlayerInfoNew::Instance();
        EXPECT_EQ(profile.AmountOfLevel(), 7);
        EXPECT_EQ(profile.amountOfCoins(), 1234);
        EXPECT_FALSE(profile.isNewPlayer());
        profile.SaveIfDirty();
        auto& store = engine::SettingsStore::instance();
        EXPECT_EQ(store.getInt("FistInstallDate", 0), 1) << "the install mark comes back";
        // This text is valid JSON with one value of an unfit kind, so the other keys are expected
        // to survive as written.
        if (std::string(name) == "one odd value") {
            EXPECT_FALSE(store.hasKey("Odd")) << "the odd key alone is dropped";
            EXPECT_EQ(store.getInt("PlayerHasLevel", 0), 2);
        }
        // The profile is dropped and read once more, which shows what SaveIfDirty left on disk and
        // not what was in memory.
        PlayerInfoNew::ResetInstance();
        EXPECT_EQ(PlayerInfoNew::Instance().AmountOfLevel(), 7) << "what is on disk is still the player";
        // A damaged copy is expected for the three texts that fail as a whole: the truncated one,
        // the wrong kind and the number beyond a double. A missing or empty file has nothing to
        // keep.
        if (text && !text->empty() && std::string(name) != "one odd value") {
            EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.json.damaged"));
        }
    }
}

// Profile files that are there but cannot be read are the player's all the same: the
// game plays on a new player in memory, erases no setting and writes over no file.
TEST_F(StartupTest, UnreadableProfileFilesAreKeptAsTheyAre) {
    {
        auto& profile = PlayerInfoNew::Instance();
        profile.AmountOfLevel(7);
        profile.Save();
        auto& store = engine::SettingsStore::instance();
        store.setInt("FistInstallDate", 1);
        store.setString("Keep", "me");
        ASSERT_TRUE(store.save());
    }
    // Every slot damaged in the same way, as a salt that changed would leave them.
    std::map<std::string, std::vector<std::uint8_t>> before;
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
        if (file.path().filename().string().rfind("playerdata.", 0) == 0) {
            auto bytes = *engine::PersistentData::readAllBytes(file.path());
            // XOR with a value other than zero is certain to change the byte, and at() throws if a
            // file is too short to have it.
            bytes.at(30) ^= 0x55;
            engine::PersistentData::writeAllBytesAtomic(file.path(), bytes);
            before[file.path().filename().string()] = bytes;
        }
    }
    // Without this, a changed file name prefix would leave both maps empty and the comparison at
    // the end would pass on nothing.
    ASSERT_FALSE(before.empty());
    resetSingletons();
    engine::Engine e;
    ASSERT_TRUE(test_support::loadShippedScenes(e, test_support::ShippedLoad::within(300)));
    auto& profile = PlayerInfoNew::Instance();
    EXPECT_TRUE(profile.FilesUnreadable());
    EXPECT_EQ(profile.AmountOfLevel(), 1);
    // Gives SaveIfDirty a change to write, so the unchanged files below show that saving was held
    // back and not merely unneeded.
    profile.amountOfCoins(5);
    profile.SaveIfDirty();
    engine::SettingsStore::instance().save();
    EXPECT_EQ(engine::SettingsStore::instance().getString("Keep"), "me");
    std::map<std::string, std::vector<std::uint8_t>> after;
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
        if (file.path().filename().string().rfind("playerdata.", 0) == 0) {
            after[file.path().filename().string()] = *engine::PersistentData::readAllBytes(file.path());
        }
    }
    // Comparing the maps catches a slot that was rewritten, added or removed.
    EXPECT_EQ(after, before);
}

// 3.25, 3.75 and 2.25 are exact in binary, so they are true ties: 32.5 tenths go to 32, 37.5 to 38
// and 22.5 to 22. The memory cases sit at the edge, where 1999 MB gives 35 frames and 2000 MB
// gives 60.
TEST(StartupRules, LoadingTimeRoundsHalvesToEvenAndMemorySetsTheFrameRate) {
    EXPECT_DOUBLE_EQ(LoadSceneNew::roundLoadingTime(3.25), 3.2);
    EXPECT_DOUBLE_EQ(LoadSceneNew::roundLoadingTime(3.75), 3.8);
    EXPECT_DOUBLE_EQ(LoadSceneNew::roundLoadingTime(2.25), 2.2);
    const std::pair<int, int> cases[] = {{999, 30}, {1999, 35}, {2000, 60}};
    for (auto [mb, fps] : cases) {
        Global::DeviceFacts facts;
        facts.systemMemoryMB = mb;
        Global::DevicePerformanceEvaluator::setFacts(facts);
        EXPECT_EQ(LoadSceneNew::frameRateForMemory(), fps) << mb;
    }
}

TEST(StartupRules, EngagementClasses) {
    struct Case {
        int level, opens, playMs, expected;
    };
    // The daily count moves the class first, then the play time per opening can lift it.
    const Case cases[] = {{0, 1, 100'000, 2}, {0, 2, 100'000, 3},   {0, 5, 100'000, 3}, {3, 1, 0, 3},
                          {0, 0, 0, 3},       {1, 1, 3'000'000, 3}, {0, -1, 1'000, 1}};
    TempDir dir;
    engine::PersistentData::setPath(dir.path());
    for (const auto& c : cases) {
        // A fresh profile for each case keeps one case's class and counts out of the next.
        PlayerInfoNew::ResetInstance();
        auto& p = PlayerInfoNew::Instance();
        p.playerLevel(c.level);
        p.openAppCountDaily(c.opens);
        p.playDailyTimes(c.playMs);
        GlobalInitNew::CheckPlayerLevel(p);
        EXPECT_EQ(p.playerLevel(), c.expected) << c.level << " " << c.opens << " " << c.playMs;
    }
    PlayerInfoNew::ResetInstance();
    engine::PersistentData::resetPath();
}

} // namespace

namespace {

TEST_F(StartupTest, PauseAndFocusLossSaveAChangedProfile) {
    engine::Engine e;
    ASSERT_NE(e.loadScene("Merge"), nullptr);
    auto& profile = PlayerInfoNew::Instance();
    profile.Save();
    // A save shows here as a higher number of slot files, so the test counts files and does not
    // read them.
    const auto slots = [&] { return engine::PersistentData::listFiles(dir.path(), "playerdata.").size(); };
    const auto before = slots();
    e.sendApplicationPause(true);
    EXPECT_EQ(slots(), before) << "nothing changed, nothing written";
    // The earlier Save() left nothing pending, so this change alone accounts for the file written
    // on losing focus.
    profile.AddCoins(10);
    e.sendApplicationFocus(false);
    EXPECT_GT(slots(), before);
}

} // namespace
