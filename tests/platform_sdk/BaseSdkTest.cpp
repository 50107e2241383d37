/*
 * Runs the default answers of BaseSdk through DemoSdk, which needs neither a facade nor a real
 * channel. One helper calls the operations in a row for the log checks, while the other tests call
 * single operations and look at what their callbacks received. The callbacks run before the
 * operation returns, so locals captured by reference can be checked on the following line. The log
 * mode is a static switch of ZenpaSdk, and a LogCapture sees the lines written while it is alive,
 * so the order of switch, capture and call decides what each test measures.
 */
#include "SdkFixture.h"
#include "game/platform_sdk/DemoSdk.h"

using namespace Zenpa;

namespace {

class BaseSdkTest : public SdkFixture {};

// Calls each of the contract's defaults once.
void callEveryOperation(BaseSdk& s) {
    // Real callables instead of nullptr, so that a default which answers through a callback also
    // runs its calling path here.
    auto none = [] {};
    auto text = [](const std::string&) {};
    s.LoginGoogle([](const std::string&, const std::string&) {}, none);
    s.Login(none, none);
    s.ShowVideo("s", none, none);
    s.HasVideo();
    s.IsClickTriggerVideo();
    s.HasInters();
    s.ShowInters("s", none);
    s.ShowInterstitial("s", none, none);
    s.ShowBanner(BannerType::Bottom);
    s.HideBanner();
    s.HasBigNative();
    s.HideBigNative();
    s.ShowBigNative("s");
    s.HasNative();
    s.ShowNativeAd("s");
    s.HideNative();
    s.ShowFloatIconAd(1, 2);
    s.HideFloatIcon();
    s.GetTemplateAdFlag();
    s.ShowTemplateAd("s");
    s.HideTemplateAd();
    s.GetNativeIconFlag();
    s.ShowNativeIcon("s", 1, 2);
    s.HideNativeIcon();
    s.GetNativeIcon2Flag();
    s.ShowNativeIcon2("s", 1, 2);
    s.HideNativeIcon2();
    s.GetBlockFlag();
    s.ShowBlock("s");
    s.HideBlock();
    s.GetPatchAdFlag();
    s.ShowPatchAd("s", PatchAdType::Center, 0, 0, 1, 1);
    s.HidePatchAd();
    s.IsSupportExitRetention();
    s.PopUpExitRetention();
    s.HasExit();
    s.Exit();
    s.GetChannelName();
    s.HasGameCounsel();
    s.OpenReview();
    s.OpenNativeReview();
    s.OpenStore("p");
    s.GetNetWorkCountryIso();
    s.GetDeviceType();
    s.GetNetworkType();
    s.GetSDKUserID();
    s.GetSdkUID();
    s.GetSDKUserPicUrl();
    s.GetDeviceUniqueID();
    s.GetMiniGameScreenSize();
    s.CanRecord();
    s.StartRecord();
    s.StopRecord();
    s.GetRecordDuration();
    s.CanShareRecord();
    s.ShareRecord(none, text, none, "t", {"a"});
    s.ClearRecord();
    s.OpenCustomerServiceConversation(none, none);
    s.HasCustomerServiceConversation();
    s.OpenCustomerService(none, none);
    s.HasCustomerService();
    s.IsSupportShortcut();
    s.CreateShortcut(none, none);
    s.IsSupportCommonUse();
    s.AddCommonUse(none, none);
    s.Pay(1, "p", "n", "d");
    s.RestoreCompletedPayInfo(none, text);
    s.RequestProductInfo([](bool, const std::vector<ProductInfo>&) {});
    s.RequestSubscribeStates([](bool, const std::vector<SubscribeState>&) {}, true);
    s.Gift("g");
    s.CanGift();
    // The same event is sent with a string, an int and a float, so that each of these value types
    // is passed once. The string is built explicitly because a bare literal is a const char* and
    // could convert to something else.
    s.DotEvent("e", "f", std::string("v"), EventLevel::Level_0);
    s.DotEvent("e", "f", 1, EventLevel::Level_0);
    s.DotEvent("e", "f", 1.5f, EventLevel::Level_0);
    s.DoEventMultipleWithLevel("e", EventLevel::Level_0, {"k", std::int32_t{1}});
    // A flat list alternates key and value, while KVItems holds pairs. The type is spelled out
    // because a bare brace list would leave the choice between the two forms to overload
    // resolution.
    s.DoEventMultiple("e", std::vector<SdkValue>{"k", std::int32_t{1}});
    s.DoEventMultiple("e", KVItems{{"k", std::int32_t{1}}}, EventLevel::Level_0);
    s.SetUserProperty(std::vector<SdkValue>{"k", std::int32_t{1}});
    s.SetUserProperty(KVItems{{"k", std::int32_t{1}}});
    s.TrackUserProperty(KVItems{{"k", std::int32_t{1}}});
    // The qualified name switches off virtual dispatch: the body in BaseSdk runs even where a
    // derived class has its own Track. Written as s.Track, the call could end in an override and
    // the default would go untested.
    s.BaseSdk::Track("e", KVItems{{"k", std::int32_t{1}}}, EventLevel::Level_0);
    s.TrackSpecial(SpecialEventName::GameReady, KVItems{}, EventLevel::Level_0);
    s.Share(KVItems{}, none, [](int, const std::string&) {});
    s.ShareApp("t", "u", "i", none);
    s.SetShareStyle("t", "u", "i");
    s.ShareAppWithQuery("t", "u", "i", "q", none);
    s.ShareAppWithTask("t", "u", "i", "k", "e", none);
    s.CreateWXClubButton(0, 0, 1, 1, "u");
    s.GetWxClubData(
        {}, [](const std::vector<GameClubDataByType>&) {}, text);
    s.UploadShareTask("t", "u", "e", none, text);
    s.GetShareTaskDetail(
        "t", [](const std::vector<ShareTaskDetailInfo>&) {}, text);
    s.GetRankData(
        RankData{}, [](const std::vector<RankResponseInfo>&) {}, text);
    s.UploadUserRankData(UpScore{}, none, text);
    s.RequestRemoteConfig(text);
    s.HttpPost(
        "http://localhost/", "body", [](const HttpPostSuccessResult&) {}, text, {}, 1);
    s.HttpGet(
        "http://localhost/", [](const HttpGetSuccessResult&) {}, text, {}, 1);
    s.ShowToast("t", false, 1);
    s.CloudArchive_Initialize(none, text);
    s.CloudArchive_GetKeys([](const CloudArchiveGetKeysResult&) {}, text);
    s.CloudArchive_GetData(
        "k", [](const CloudArchiveGetDateResult&) {}, text);
    s.CloudArchive_SetData("k", 1, "c");
    s.CloudArchive_UploadSync();
    s.IsSeaApp();
    s.GetNTP([](std::int64_t) {}, text);
    s.GetIp(text, text);
    s.HasMoreGame();
    s.OpenMoreGame();
    s.GetSpecialGameSwitch();
    s.IsEnterFromSidebar();
    s.IsSupportSidebar();
    s.NavigateToSidebar(none, text);
    s.SkipSubscribePage();
    s.GetAAAndroidBundleFiles();
    s.GetAndroidAssetsFiles("aa");
    s.ShowPrivacy();
    s.IsEURegion();
    s.GetGameJson("v", text);
    s.IsSupportPrivacyBtn();
    s.OpenWifiSettings();
    s.OpenPhoneSettings();
    s.PhoneVibrate("light");
    s.GetFeatureWhitelist([](const std::vector<std::string>&) {}, none);
    s.SetImRankData(ImRankData{}, [](bool, const std::string&) {});
    s.ShowImRankList(ImRankListInfo{}, [](bool, const std::string&) {});
    s.RequestAssetDelivery("p", [](const std::string&, const std::string&) {});
    s.GetAssetPath("p");
    s.RemovePack("p");
    s.CancelPack("p");
    s.GetDeviceInfo();
    s.GetSubsidyInfo([](const SubsidyInfoResult&) {}, text);
    s.GetSafeArea();
    s.ShowRewardInters("s", none, none);
    s.HasRewardInters();
    s.LoginGooglePlayGame([](const LoginGooglePlayGameResult&) {});
    s.LoadSnapshot([](const LoadSnapshotResult&) {});
    s.SaveSnapshot("d", [](const SaveSnapshotResult&) {});
    s.SubmitScore("l", 1);
    s.ShowLeaderboard("l");
    s.LoadCurrentPlayerLeaderboardScore("l", LeaderboardTimeSpan::Daily, LeaderboardCollection::Public,
                                        [](const CurrentPlayerLeaderboardScoreLoadResult&) {});
    s.LoadTopScores("l", LeaderboardTimeSpan::Daily, LeaderboardCollection::Public, 5, false,
                    [](const TopScoresLoadResult&) {});
    s.ShowAchievements();
    s.UnlockAchievement("a");
    s.IncrementAchievement("a", 1);
    s.IsRequirePushPermission();
    s.OpenPush();
    s.GetPushRewardMessage("k");
    s.GetCrossList("t", 1);
    s.CrossAction(CrossActionType::Show, CrossInfo{}, "s");
    s.GetCrossRewardMessage("k");
    s.IsAvailableNewVersion();
    s.StartUpdateNewVersion();
    s.RequestSubscribeMessage(
        {"t"}, [](const std::map<std::string, std::string>&) {}, [](int, const std::string&) {});
}

// Makes the same pass twice, first with the log mode as the fixture leaves it and then switched
// on. The first capture lives in its own block, so it is gone before the second pass and the line
// count below belongs to that pass alone.
TEST_F(BaseSdkTest, DefaultsAreSilentWithTheDebugLogOffAndSpeakWithItOn) {
    DemoSdk demo;
    {
        engine::LogCapture log;
        callEveryOperation(demo);
        // Only the tag is forbidden here. Lines without it may still appear while the debug log is
        // off.
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.text.find("[ZENPA_LUDRA]"), std::string::npos) << line.text;
        }
    }
    ZenpaSdk::SetLogMode(true);
    engine::LogCapture log;
    callEveryOperation(demo);
    // A floor, not an exact count: the pass makes 152 calls, and one call may write several lines,
    // as ShowInterstitial does with three. Removing operations or silencing defaults can therefore
    // bring this below 150.
    EXPECT_GE(log.lines().size(), 150u);
    // The fragments must match to the letter, including the two spaces after the operation name.
    // An empty KVItems is printed as {} and an enum value by its name.
    EXPECT_TRUE(log.contains("[ZENPA_LUDRA] [BaseSdk] Share  不支持！ dictionary：{}"));
    EXPECT_TRUE(log.contains("[ZENPA_LUDRA] [BaseSdk] ShowBanner  空实现！ bannerType：Bottom"));
}

// Checks what a caller gets when a feature is absent: a failure callback with a fixed code or
// text, or a neutral return value. Success callbacks are passed as nullptr where the default is
// expected to fail.
TEST_F(BaseSdkTest, DefaultsAnswerAsAChannelWithoutTheFeature) {
    DemoSdk s;
    int code = 0;
    std::string reason;
    s.Share(KVItems{}, nullptr, [&](int c, const std::string& r) { code = c, reason = r; });
    EXPECT_EQ(code, -1);
    EXPECT_EQ(reason, "不支持分享");

    // Both start with values that the default must overwrite. Left at false and 0, the checks
    // would also pass if the callback were never called.
    bool ok = true;
    std::size_t count = 99;
    s.RequestProductInfo(
        [&](bool success, const std::vector<ProductInfo>& list) { ok = success, count = list.size(); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 0u);

    // The variable is reused without clearing it. That works because each expected text differs
    // from the one before, so a callback that stayed silent would leave the old text and fail the
    // check. Keep neighbouring texts different when adding a case.
    s.RestoreCompletedPayInfo(nullptr, [&](const std::string& r) { reason = r; });
    EXPECT_EQ(reason, "no support in  current app channel");
    s.UploadShareTask("t", "u", "", nullptr, [&](const std::string& r) { reason = r; });
    EXPECT_EQ(reason, "not support");
    // Only the second of the three callbacks is given; it is the one that receives the reason.
    s.ShareRecord(nullptr, [&](const std::string& r) { reason = r; }, nullptr, "t", {});
    EXPECT_EQ(reason, "no support");
    LoginGooglePlayGameResult login;
    s.LoginGooglePlayGame([&](const LoginGooglePlayGameResult& r) { login = r; });
    EXPECT_EQ(login.code, GooglePlayGameCode::LoginNot);
    EXPECT_EQ(login.failMsg, "login no pass");
    EXPECT_EQ(s.GetChannelName(), ChannelName::Unknown);
    EXPECT_EQ(s.GetNetWorkCountryIso(), "unknown");
    EXPECT_TRUE(s.HasExit());
    // Even without the feature the caller receives a button object, so it can use the result
    // without testing for null.
    EXPECT_NE(s.CreateWXClubButton(0, 0, 1, 1, ""), nullptr);
    EXPECT_EQ(s.GetDeviceType(), DeviceType::UnKnown) << "a desktop";
    // The same object answers differently after the platform changes, so the device type has to be
    // worked out on each call and not remembered from the first.
    engine::Application::setPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(s.GetDeviceType(), DeviceType::Android);

    EXPECT_EQ(s.GetNetworkType(), NetworkType::UnKnown);
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    // The log is switched on before the capture starts. Otherwise an empty capture would prove
    // nothing, since the defaults are silent with the log off.
    ZenpaSdk::SetLogMode(true);
    engine::LogCapture log;
    EXPECT_EQ(s.GetNetworkType(), NetworkType::NO);
    EXPECT_TRUE(log.lines().empty()) << "no line without a network";
}

// The show callback records how many lines the log holds at the moment it runs. "show:3" therefore
// proves that all three lines were written before the callback, and its place ahead of "close" in
// the list proves the order of the two.
TEST_F(BaseSdkTest, InterstitialWritesItsThreeLinesThenShowsThenCloses) {
    DemoSdk s;
    ZenpaSdk::SetLogMode(true);
    engine::LogCapture log;
    std::vector<std::string> order;
    s.ShowInterstitial(
        "GameoverUI", [&] { order.push_back("show:" + std::to_string(log.lines().size())); },
        [&] { order.push_back("close"); });
    // Fatal on a mismatch, because the next check indexes the first line.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "[ZENPA_LUDRA] [BaseSdk] ShowInterstitial 空实现！sceneName：GameoverUI");
    EXPECT_EQ(order, (std::vector<std::string>{"show:3", "close"}));
}

// Lists files for exactly "aa/Android" and nothing for another directory, so a wrong directory
// name in the caller shows up as an empty result. The list mixes a plain bundle, a manifest, a
// bundle in a subdirectory and a repeated name.
struct ListingSdk : DemoSdk {
    std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir) override {
        return dir == "aa/Android"
                   ? std::vector<std::string>{"a.bundle", "a.bundle.manifest", "x/b.bundle", "a.bundle"}
                   : std::vector<std::string>{};
    }
};

// The inherited listing reaches the override through virtual dispatch. Of the four entries,
// "a.bundle" stays, "a.bundle.manifest" is dropped, "x/b.bundle" is cut to "b.bundle", and the
// second "a.bundle" is left out as already present.
TEST_F(BaseSdkTest, BundleListingKeepsEachBundleOnce) {
    ListingSdk s;
    EXPECT_EQ(s.GetAAAndroidBundleFiles(), (std::vector<std::string>{"a.bundle", "b.bundle"}));
}

// The same marker value sits in the query, in Authorization, in Cookie and in X-Api-Token, so a
// single search covers the four places. The harmless x=1 and header A must still be printed, which
// rules out passing by dropping the query or the headers altogether.
TEST_F(BaseSdkTest, HttpLinesShowNoCredentialsAndNoBody) {
    DemoSdk s;
    ZenpaSdk::SetLogMode(true);
    engine::LogCapture log;
    std::string failed;
    const std::string body = "{\"password\":\"pw\"}";
    s.HttpPost(
        "https://h/p?access_token=s3cr3t&x=1", body, nullptr, [&](const std::string& r) { failed = r; },
        {{"Authorization", "Bearer s3cr3t"}, {"Cookie", "id=s3cr3t"}, {"X-Api-Token", "s3cr3t"}, {"A", "b"}},
        5);
    EXPECT_FALSE(log.contains("s3cr3t"));
    EXPECT_FALSE(log.contains("pw"));
    EXPECT_TRUE(log.contains("x=1"));
    EXPECT_TRUE(log.contains("\"A\":\"b\""));
    // The body is represented by its length alone; for this 17-character text the line holds "<17
    // bytes>".
    EXPECT_TRUE(log.contains("<" + std::to_string(body.size()) + " bytes>"));
    EXPECT_FALSE(failed.empty()) << "no HTTP back end yet: the request fails, it is not left hanging";
}

// The counter reaches 2 only if both InitSdk and Login call their success callback before
// returning. The failure callbacks are nullptr there, as these operations are expected to succeed,
// while ShowVideo is given only a failure callback and must call it exactly once.
TEST_F(BaseSdkTest, DemoSdkStartsAndLogsInAtOnceAndAnswersTheRemoteConfigurationAtOnce) {
    DemoSdk s;
    int steps = 0;
    s.InitSdk([&] { ++steps; }, nullptr);
    s.Login([&] { ++steps; }, nullptr);
    std::string user;
    s.LoginGoogle([&](const std::string& id, const std::string&) { user = id; }, nullptr);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(user, "38706737g5");
    bool answered = false;
    s.RequestRemoteConfig([&](const std::string& t) { answered = t.empty(); });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(s.HasVideo());
    int failed = 0;
    s.ShowVideo("IngameUI", nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
}

} // namespace
