/*
 * Tests how the facade is built from the configuration: which channel, listener and cloud store it
 * gets, when the debug log turns on, and how creation behaves under threads and re-entry.
 * ZenpaSdk::Instance() builds the facade once and keeps it, so each test sets the registry,
 * platform, paths and configuration first. Tests that go through several set-ups call
 * SDKManager::ResetForTests() in between. Captures start before the facade is requested, as the
 * lines of interest are written during its creation.
 */
#include "SdkFixture.h"
#include "game/platform_sdk/DemoSdk.h"
#include "game/platform_sdk/LocalHostCloudArchiveServer.h"
#include "game/platform_sdk/ZJson.h"

#include <fstream>
#include <thread>

using namespace Zenpa;

namespace {

class FacadeTest : public SdkFixture {};

struct ChannelCase {
    AppChannel channel;
    BuildType type;
    bool bindsFake;   // the fake is registered under the row's class name
    bool hasListener; // a row exists
    bool localStore;  // no cloud archive of its own
    // Expected as version, number, channel code and build type: Tesk in a release build gives
    // "1.0.0.230830_a_release". A channel without a row gets "unknown" as its code.
    const char* versionCode;
    const char* logged; // a fragment of the always-visible lines
};

TEST_F(FacadeTest, ChannelTableBindsOneImplementationPerBuild) {
    // Tesk appears twice, first without and then with the fake registered. The listener is there
    // in both cases, so it depends on the row and not on whether the channel class was found.
    const ChannelCase cases[] = {
        {AppChannel::QelGoogle, BuildType::Release, false, true, true, "1.0.0.230830_g2_release",
         "Zenpa.QelGoogleSdk"},
        {AppChannel::Tesk, BuildType::Release, false, true, true, "1.0.0.230830_a_release", "Zenpa.TeskSdk"},
        {AppChannel::Tesk, BuildType::Release, true, true, true, "1.0.0.230830_a_release", "Channel:Tesk"},
        {AppChannel::Google, BuildType::Release, false, false, true, "1.0.0.230830_unknown_release",
         "未绑定SDK Class Channel:Google 采用默认实现：DemoSdk"},
        {AppChannel::WeChat_ZSDK, BuildType::Beta, false, true, false, "1.0.0.230830_w3_beta",
         "Zenpa.WXZSDK"},
        {AppChannel::Douyin_ZSDK_IOS, BuildType::RC, false, true, false, "1.0.0.230830_di2_rc",
         "Zenpa.DouyinZSDK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumText::name(c.channel)));
        engine::LogCapture log;
        if (c.bindsFake) {
            useFakeChannel();
        }
        configure(c.channel, c.type);
        ZenpaSdk& sdk = ZenpaSdk::Instance();
        EXPECT_EQ(dynamic_cast<FakeChannel*>(sdk.Sdk()) != nullptr, c.bindsFake);
        // The exact opposite of the check before it: the facade holds either the registered fake
        // or DemoSdk, and its channel is never null in these rows.
        EXPECT_EQ(dynamic_cast<DemoSdk*>(sdk.Sdk()) != nullptr, !c.bindsFake);
        EXPECT_EQ(sdk.SdkListener() != nullptr, c.hasListener);
        EXPECT_EQ(sdk.Sdk()->SdkListener(), sdk.SdkListener()) << "the channel holds the facade's listener";
        if (c.hasListener) {
            EXPECT_NE(sdk.SdkListener()->PayReceiver(), nullptr);
            EXPECT_NE(sdk.SdkListener()->GiftReceiver(), nullptr);
        }
        EXPECT_EQ(sdk.LocalCloudArchive() != nullptr, c.localStore);
        if (c.localStore) {
            EXPECT_FLOAT_EQ(LocalHostCloudArchiveServer::Instance().SyncSeconds(), 30.0f);
        }
        EXPECT_EQ(sdk.GetVersionCode(), c.versionCode);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(
            log.contains(std::string("[ZenpaSdk] Channel:") + std::string(EnumText::name(c.channel))));
        if (!c.bindsFake) {
            EXPECT_GE(log.count(engine::LogLevel::Error), 1u) << "a fallback is always told";
        }
        // Without the reset the next row would be handed the facade of this one. Unregistering the
        // fake keeps the result of a row independent of the rows before it.
        SDKManager::ResetForTests();
        Zenpa::SdkClassRegistry::Unregister(kFakeClass);
    }
}

// Derives from SdkObject but not from BaseSdk, so the registry can create it while the cast to a
// channel fails. That is a different path from a class that was never registered.
struct NotAChannel : SdkObject {};

TEST_F(FacadeTest, AClassThatIsNoChannelFallsBackToDemoSdk) {
    SdkClassRegistry::Register(kFakeClass, [] { return std::make_unique<NotAChannel>(); });
    configure(AppChannel::Tesk);
    engine::LogCapture log;
    EXPECT_NE(dynamic_cast<DemoSdk*>(ZenpaSdk::Instance().Sdk()), nullptr);
    EXPECT_TRUE(log.contains("Zenpa.TeskSdk 不可转为 BaseSdk,请检查是否引入Zenpa.TeskSdk"));
    EXPECT_NE(ZenpaSdk::Instance().SdkListener(), nullptr) << "the listener of the row stays";
}

// A channel that asks for the facade while the facade is still being made.
struct ReentrantChannel : FakeChannel {
    // Runs while ZenpaSdk::Instance() is still at work, so it re-enters the same function on the
    // same thread. The pointer is static because the facade, not the test, owns the channel
    // object.
    void OnCreate() override { seen = &ZenpaSdk::Instance(); }
    static inline ZenpaSdk* seen = nullptr;
};

// Either thread may do the creation; the other must wait and receive the same object. The creating
// thread also asks again from OnCreate, so a non-recursive lock held throughout the creation would
// block on itself here.
TEST_F(FacadeTest, CreationIsOnceAcrossThreadsAndReentrantFromInit) {
    SdkClassRegistry::Register(kFakeClass, [] { return std::make_unique<ReentrantChannel>(); });
    configure(AppChannel::Tesk);
    ZenpaSdk* a = nullptr;
    ZenpaSdk* b = nullptr;
    std::thread first([&] { a = &ZenpaSdk::Instance(); });
    std::thread second([&] { b = &ZenpaSdk::Instance(); });
    // Both joins come before the pointers are read, as they are plain variables written by the
    // threads.
    first.join();
    second.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(ReentrantChannel::seen, a) << "Init asking again gets the facade being made";
    EXPECT_EQ(engine->findObjectsOfType<ZenpaSdk>(true).size(), 1u);
}

struct MarkerCase {
    bool android;
    BuildType type;
    int levelsUp; // where the marker lies; -1 for nowhere
    bool logs;
};

// The data directory is root/a/b/c/d, so level 0 is d, level 3 is a and level 4 is root. The
// marker counts at levels 0 and 4 but not at 3, which shows that the directories in between are
// not all searched.
TEST_F(FacadeTest, DebugMarkerSwitchesTheLogOnlyOnAndroidOutsideRelease) {
    const MarkerCase cases[] = {
        {true, BuildType::Beta, 0, true},   {true, BuildType::Beta, 4, true},
        {true, BuildType::Beta, -1, false}, {true, BuildType::Beta, 3, false},
        {false, BuildType::Beta, 0, false}, {true, BuildType::Release, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelsUp) + (c.android ? " android " : " desktop ") +
                     std::string(EnumText::name(c.type)));
        TempDir root;
        const auto data = root.path() / "a" / "b" / "c" / "d";
        std::filesystem::create_directories(data);
        engine::PersistentData::setPath(data);
        if (c.levelsUp >= 0) {
            auto at = data;
            for (int i = 0; i < c.levelsUp; ++i) {
                at = at.parent_path();
            }
            // The temporary stream closes at the end of the statement, so the marker is on disk
            // before the facade looks for it.
            std::ofstream(at / "zenpasdk_debug.bin") << "on";
        }
        engine::Application::setPlatform(c.android ? engine::RuntimePlatform::Android
                                                   : engine::RuntimePlatform::Desktop);
        configure(AppChannel::Google, c.type);
        engine::LogCapture log;
        ZenpaSdk::Instance().GetVersionCode();
        // The first two rows turn the log on and the third expects it off, so the mode must not
        // survive from one facade to the next.
        EXPECT_EQ(ZenpaSdk::LogMode(), c.logs);
        EXPECT_EQ(log.contains("[ZENPA_LUDRA] "), c.logs);
        SDKManager::ResetForTests();
        // Points back to the fixture's directory before root goes out of scope at the end of this
        // pass, so the path does not keep naming a temporary directory.
        engine::PersistentData::setPath(dir.path());
    }
}

TEST_F(FacadeTest, ConfigurationKeepsDefaultsForWrongKindsAndNeverLogsValues) {
    engine::LogCapture log;
    // Mixes accepted and rejected kinds: the channel is given by name and the build type by
    // number, and both are read. A number for VERSION and a list for the key leave the defaults,
    // and 99999999999 exceeds the largest 32-bit int, 2147483647, so that id stays at -1.
    const auto config = AppConfigAsset::FromJson(ZJson::Json::parse(
        R"({"CHANNEL": "WeChat_ZSDK", "BUILD_TYPE": 2, "VERSION": 7, "WX_GE_ACCESS_TOKEN": "tok-123",
            "BYTE_DANCE_GE_AES_KEY": ["k-456"], "WX_ZSDK_CHANNEL_ID": 99999999999})"));
    EXPECT_EQ(config.CHANNEL, AppChannel::WeChat_ZSDK);
    EXPECT_EQ(config.BUILD_TYPE, BuildType::Beta);
    EXPECT_EQ(config.VERSION, "1.0.0");
    EXPECT_EQ(config.WX_GE_ACCESS_TOKEN, "tok-123");
    EXPECT_EQ(config.BYTE_DANCE_GE_AES_KEY, "");
    EXPECT_EQ(config.WX_ZSDK_CHANNEL_ID, -1) << "out of the int range";
    // A rejected entry is reported by its key, which is enough to find it, while its value stays
    // out of the log.
    EXPECT_TRUE(log.contains("\"VERSION\""));
    EXPECT_TRUE(log.contains("\"BYTE_DANCE_GE_AES_KEY\""));
    EXPECT_FALSE(log.contains("tok-123"));
    EXPECT_FALSE(log.contains("k-456"));

    const AppConfigAsset& shipped = AppConfigAsset::Instance();
    EXPECT_EQ(shipped.CHANNEL, AppChannel::QelGoogle);
    // Guards the configuration that ships with the program: a token filled in there makes this
    // fail.
    EXPECT_TRUE(shipped.WX_GE_ACCESS_TOKEN.empty() && shipped.BYTE_DANCE_GE_ACCESS_TOKEN.empty() &&
                shipped.BYTE_DANCE_GE_AES_KEY.empty() && shipped.KUAISHOU_GE_ACCESS_TOKEN.empty() &&
                shipped.HUAWEI_KUAIGAME_GE_ACCESS_TOKEN.empty() && shipped.BILIBILI_GE_ACCESS_TOKEN.empty());
}

TEST_F(FacadeTest, AChannelWithoutACloudArchiveUsesTheLocalStore) {
    configure(AppChannel::QelGoogle);
    ZenpaSdk& sdk = ZenpaSdk::Instance();
    sdk.CloudArchive_SetData("save", 3, "content");
    std::string got;
    sdk.CloudArchive_GetData(
        "save", [&](const CloudArchiveGetDateResult& r) { got = r.Content; }, nullptr);
    EXPECT_EQ(got, "content");
    std::string failed;
    // A key that was never stored takes the failure path. Only the presence of a reason is
    // checked, not its wording.
    sdk.CloudArchive_GetData("none", nullptr, [&](const std::string& why) { failed = why; });
    EXPECT_FALSE(failed.empty());
}

TEST_F(FacadeTest, OverseasBuildsByChannelAndForGenericBuildsByTheStore) {
    configure(AppChannel::QelGoogle);
    EXPECT_TRUE(ZenpaSdk::Instance().IsSeaApp());
    SDKManager::ResetForTests();
    configure(AppChannel::WeChat_ZSDK);
    EXPECT_FALSE(ZenpaSdk::Instance().IsSeaApp());
    SDKManager::ResetForTests();
    useFakeChannel();
    EXPECT_FALSE(ZenpaSdk::Instance().IsSeaApp());
    // The name changes on a facade that is already built, and the answer follows without a reset.
    // For this build the store name is therefore consulted on each call and must not be cached.
    fake().channelName = ChannelName::HuaWei_Sea;
    EXPECT_TRUE(ZenpaSdk::Instance().IsSeaApp());
}

} // namespace
