/*
 * Checks the gateway from start-up to channel calls: analytics queueing, the remote-configuration
 * fetch with its time-out, the advertising switch, and the screen events that drive banners,
 * videos and interstitials. The usual path is start-up, then a fetch, then an answer handed to the
 * callback the fake channel has parked; that refreshes the configuration and so decides whether
 * advertising runs. Script fields have to be set before start-up, since the channel is made there.
 * Tests move time on by stepping the engine.
 */
#include "SdkFixture.h"
#include "game/platform_sdk/ZJson.h"

using namespace Zenpa;

namespace {

class GatewayTest : public SdkFixture {
protected:
    GatewayTest() { useFakeChannel(); }
    // Joins each name with its items, so one comparison covers order, names and values.
    std::vector<std::string> sentNames() {
        std::vector<std::string> names;
        for (const auto& t : fake().tracked) {
            names.push_back(t.name + ZJson::ToJson(t.items));
        }
        return names;
    }
};

TEST_F(GatewayTest, EventsLeaveOnePerFrameInTheOrderRaised) {
    startUp();
    auto& gateway = SDKManager::Instance();
    gateway.TrackEvent("UE", "button", "开始游戏");
    gateway.TrackEvent("game", "game_status", "开始", EventLevel::Level_3);
    gateway.TrackEvents("game", KVItems{{"level_time", 12.5}, {"level_fps", 60.0}});
    EXPECT_TRUE(fake().tracked.empty()) << "nothing leaves at once";
    steps(1);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{R"(UE{"button":"开始游戏"})"}));
    steps(1);
    ASSERT_EQ(fake().tracked.size(), 2u);
    EXPECT_EQ(fake().tracked[1].level, EventLevel::Level_3);
    steps(1);
    EXPECT_EQ(sentNames().back(), R"(game{"level_time":12.5,"level_fps":60.0})");
    // Three more frames find the queue empty, so the count stays at three.
    steps(3);
    EXPECT_EQ(fake().tracked.size(), 3u);
}

// Three records are ready at first. Five events take those and make two more, leaving none
// available; five frames send the events and return the records, so five are then available.
TEST_F(GatewayTest, RecordsComeFromAPoolThatGrowsAndIsReset) {
    startUp();
    auto& gateway = SDKManager::Instance();
    EXPECT_EQ(gateway.TrackPool().CountAvailable(), 3);
    KVItems caller{{"k", std::int32_t{1}}};
    for (int i = 0; i < 5; ++i) {
        gateway.TrackEvents("burst", caller);
    }
    caller.Add("k", std::int32_t{2}); // the caller's dictionary changes after raising
    EXPECT_EQ(gateway.TrackPool().CountAvailable(), 0);
    steps(5);
    EXPECT_EQ(gateway.TrackPool().CountAvailable(), 5);
    EXPECT_EQ(gateway.QueuedEvents(), 0u);
    EXPECT_EQ(ZJson::ToJson(fake().tracked.front().items), R"({"k":1})") << "the gateway sent its own copy";
    // All five pooled records last held k, so one returned without clearing would send k beside f.
    gateway.TrackEvent("after", "f", "v");
    steps(1);
    EXPECT_EQ(ZJson::ToJson(fake().tracked.back().items), R"({"f":"v"})")
        << "a reused record carries nothing over";
}

TEST_F(GatewayTest, ValuesKeepTheirKindAndNothingBecomesOne) {
    startUp();
    auto& gateway = SDKManager::Instance();
    gateway.TrackEvent("startAPP_loading", "loading_time", 2.2);
    gateway.TrackEvent("c", "flag", true);
    // A null value goes out as the number 1, so the key still arrives with a value.
    gateway.TrackEvent("c", "none", nullptr);
    steps(3);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{R"(startAPP_loading{"loading_time":2.2})",
                                                     R"(c{"flag":true})", R"(c{"none":1})"}));
}

// Without startUp no handler is bound. Sending still takes the event off the queue, so events
// raised too early do not pile up.
TEST_F(GatewayTest, AnEventWithoutABoundHandlerIsDropped) {
    auto& gateway = SDKManager::Instance();
    gateway.TrackEvent("UE", "view_show", "loading");
    gateway.SendNextEvent();
    EXPECT_EQ(gateway.QueuedEvents(), 0u);
    EXPECT_EQ(FakeChannel::current, nullptr) << "no channel was asked";
}

TEST_F(GatewayTest, OpenReviewAsksForTheStoreThenTheInAppReview) {
    startUp();
    // Drops the start-up calls, so the list holds only what OpenReview caused, in order.
    fake().calls.clear();
    SDKManager::Instance().OpenReview();
    EXPECT_EQ(fake().calls, (std::vector<std::string>{"OpenReview", "OpenNativeReview"}));
}

// What the fetch hands to the configuration, and when.
class RemoteTest : public GatewayTest {
protected:
    // SetUp runs after the fixture constructors, so the subscription lands on the manager made
    // after their reset. ForwardMaxSpeed shows which text was applied: 240 without an answer, 300
    // or 250 with one.
    void SetUp() override {
        Remote::RemoteManager::Instance().OnRemoteDataRefresh.subscribe([this] {
            answers.push_back(Remote::RemoteManager::Instance().remoteData.ForwardMaxSpeed);
            at.push_back(engine->time().time);
        });
    }
    std::vector<int> answers;
    std::vector<double> at;
};

TEST_F(RemoteTest, AnAnswerBeforeTheTimeOutArrivesOnce) {
    startUp();
    fetchRemote();
    stepSeconds(2);
    fake().pendingRemote(R"({"UndertrackRemote": {"ForwardMaxSpeed": 300}})");
    EXPECT_EQ(answers, (std::vector<int>{300}));
    // Two seconds plus seven pass the eight-second limit, so a time-out still pending would add a
    // second answer.
    stepSeconds(7);
    EXPECT_EQ(answers.size(), 1u) << "the time-out finds the answer delivered";
}

TEST_F(RemoteTest, NoAnswerGivesEmptyTextAfterEightSecondsAndALateAnswerIsIgnored) {
    startUp();
    const double asked = engine->time().time;
    fetchRemote();
    // 7.9 s is 474 frames and 0.2 s another 12, together 486 frames or 8.1 s, which puts the limit
    // between the two checks. The tolerance of 0.05 s allows three frames.
    stepSeconds(7.9f);
    EXPECT_TRUE(answers.empty());
    stepSeconds(0.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], 240) << "the empty text keeps the values";
    EXPECT_NEAR(at[0] - asked, 8.0, 0.05);
    stepSeconds(1);
    fake().pendingRemote(R"({"UndertrackRemote": {"ForwardMaxSpeed": 300}})");
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RemoteTest, TheTimeOutCountsGameTime) {
    startUp();
    fetchRemote();
    // At scale 0 twenty seconds of frames add no game time, so the limit stays out of reach until
    // the scale is 1 again.
    engine::Time::setTimeScale(0);
    stepSeconds(20);
    EXPECT_TRUE(answers.empty());
    engine::Time::setTimeScale(1);
    stepSeconds(8.1f);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RemoteTest, ASynchronousAnswerArrivesBeforeTheCallReturns) {
    // RequestRemoteConfig will call back inside fetchRemote, so the time-out nine seconds on must
    // find the answer already delivered.
    FakeChannel::next.remoteAnswer = R"({"UndertrackRemote": {"ForwardMaxSpeed": 250}})";
    startUp();
    fetchRemote();
    EXPECT_EQ(answers, (std::vector<int>{250}));
    stepSeconds(9);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(RemoteTest, BeforeStartUpTheRequestAnswersEmptyAtOnce) {
    std::vector<std::string> got;
    // No channel exists yet, so the callback runs inside the call instead of after eight seconds.
    SDKManager::Instance().RequestRemote([&](const std::string& t) { got.push_back(t); }, 8);
    EXPECT_EQ(got, (std::vector<std::string>{""}));
    SDKManager::Instance().RequestRemote(nullptr, 8); // nobody to call
}

// The advertising switch follows the version record of the remote configuration.
class AdSwitchTest : public GatewayTest {
protected:
    // Asks for one rewarded video and returns how often the failure callback ran. The count can be
    // read on return because the answer comes within the call; watched, when given, is set by the
    // success callback.
    int videos(bool* watched = nullptr) {
        int failed = 0;
        UIScreenExtend::UIScreenTool::Instance().TriggerAd(
            AdType::RewardedVideo, [&] { watched ? void(*watched = true) : void(); }, [&] { ++failed; });
        return failed;
    }
};

// Initialisation alone does not turn advertising on: IsInit is already true while the flags wait
// for the first refresh.
TEST_F(AdSwitchTest, EveryFlagIsFalseUntilTheRefresh) {
    startUp();
    EXPECT_TRUE(SDKManager::Instance().SDKBridger()->IsInit());
    EXPECT_FALSE(SDKManager::Instance().GetVideoFlag());
    EXPECT_EQ(videos(), 1) << "a video asked for now fails at once";
    EXPECT_FALSE(bridger().ActionTable()->GetIntersFlag());
}

TEST_F(AdSwitchTest, OwnVersionSwitchedOffKeepsAdvertisingOff) {
    startUp();
    fetchRemote();
    // A record applies when its version is the running one. 1.0.7 with state false sets IsPure,
    // while 2.0.0 in the next test is passed over.
    fake().pendingRemote(R"({"adsStateControl": {"version": "1.0.7", "state": false}})");
    EXPECT_TRUE(bridger().IsPure);
    EXPECT_FALSE(SDKManager::Instance().GetVideoFlag());
    EXPECT_EQ(videos(), 1);
}

TEST_F(AdSwitchTest, AnotherVersionOrATimeOutTurnsAdvertisingOn) {
    startUp();
    fetchRemote();
    fake().pendingRemote(R"({"adsStateControl": {"version": "2.0.0", "state": false}})");
    EXPECT_FALSE(bridger().IsPure);
    EXPECT_TRUE(SDKManager::Instance().GetVideoFlag());
    bool watched = false;
    EXPECT_EQ(videos(&watched), 0);
    EXPECT_TRUE(watched);

    // Starts again with a new gateway, remote manager and channel, so the state from the first
    // half cannot carry over. No answer is given this time; the time-out alone causes the refresh.
    SDKManager::ResetForTests();
    Remote::RemoteManager::ResetInstance();
    useFakeChannel();
    startUp();
    fetchRemote();
    stepSeconds(8.1f);
    EXPECT_FALSE(bridger().IsPure);
    EXPECT_TRUE(SDKManager::Instance().GetVideoFlag());
}

TEST_F(AdSwitchTest, AFailedInitialisationKeepsAdvertisingOff) {
    FakeChannel::next.initSucceeds = false;
    // The capture has to exist before startUp to catch the failure line.
    engine::LogCapture log;
    startUp();
    EXPECT_TRUE(SDKManager::Instance().SDKBridger()->IsInit());
    EXPECT_TRUE(log.contains("初始化失败"));
    fetchRemote();
    // The same time-out turns advertising on after a successful start; here IsPure stays set.
    stepSeconds(8.1f);
    EXPECT_TRUE(bridger().IsPure);
    EXPECT_FALSE(SDKManager::Instance().GetVideoFlag());
    EXPECT_NE(SDKManager::Instance().TrackEventHandler, nullptr) << "analytics are bound all the same";
}

// Screen events, with advertising on.
class ScreenEventTest : public AdSwitchTest {
protected:
    // Answering the fetch turns advertising on without waiting for the time-out. The calls so far
    // are cleared, so tests compare only what their screen events cause.
    void on() {
        startUp();
        fetchRemote();
        fake().pendingRemote("");
        fake().calls.clear();
    }
    UIScreenExtend::UIScreenTool& tool() { return UIScreenExtend::UIScreenTool::Instance(); }
};

// PauseUI carries no banner, yet showing it makes it the cached scene.
TEST_F(ScreenEventTest, BannerScreensShowAndHideTheBanner) {
    on();
    tool().TriggerShow(UIScreenType::SettingsPopup);
    tool().TriggerHide(UIScreenType::SettingsPopup);
    tool().TriggerShow(UIScreenType::PauseUI);
    EXPECT_EQ(fake().calls, (std::vector<std::string>{"ShowBanner", "HideBanner"}));
    EXPECT_EQ(bridger().CacheSceneType(), UIScreenType::PauseUI);
}

// Gaining focus counts like being shown: it raises the banner for GameoverUI and changes the scene
// named with the next video.
TEST_F(ScreenEventTest, TheVideoIsNamedAfterTheLastShownScreen) {
    on();
    tool().TriggerShow(UIScreenType::IngameUI);
    videos();
    tool().TriggerGainFocus(UIScreenType::GameoverUI);
    videos();
    EXPECT_EQ(fake().calls,
              (std::vector<std::string>{"ShowVideo:IngameUI", "ShowBanner", "ShowVideo:GameoverUI"}));
}

// Of the calls tried here, GameoverUI with 0 leads to an interstitial; the value 1 and FrontUI do
// not. No screen was shown before, so the scene is None.
TEST_F(ScreenEventTest, GameOverCountedUpShowsAnInterstitialWhenOneIsReady) {
    on();
    tool().TriggerCustomLife(UIScreenType::GameoverUI, 1);
    tool().TriggerCustomLife(UIScreenType::FrontUI, 0);
    EXPECT_TRUE(fake().calls.empty());
    tool().TriggerCustomLife(UIScreenType::GameoverUI, 0);
    EXPECT_EQ(fake().calls, (std::vector<std::string>{"ShowInters:None"}));
    fake().intersReady = false;
    tool().TriggerCustomLife(UIScreenType::GameoverUI, 0);
    EXPECT_EQ(fake().calls.size(), 1u);
}

// The set of banner screens has no value until the login succeeds. Caching the scene does not
// depend on it.
TEST_F(ScreenEventTest, BeforeTheLoginAnswersNoScreenCarriesABanner) {
    FakeChannel::next.loginAnswers = false;
    on();
    EXPECT_FALSE(bridger().BannerScreens().has_value());
    tool().TriggerShow(UIScreenType::SettingsPopup);
    tool().TriggerHide(UIScreenType::SettingsPopup);
    EXPECT_TRUE(fake().calls.empty());
    EXPECT_EQ(bridger().CacheSceneType(), UIScreenType::SettingsPopup);
}

// The switch also works after advertising was on: a matching record loaded later stops the
// handling of screen events, so the shown screen is not even cached.
TEST_F(ScreenEventTest, AdvertisingSwitchedOffLeavesTheScreenEvents) {
    on();
    Remote::RemoteManager::Instance().LoadRemoteData(
        R"({"adsStateControl": {"version": "1.0.7", "state": false}})");
    tool().TriggerShow(UIScreenType::SettingsPopup);
    EXPECT_TRUE(fake().calls.empty());
    EXPECT_EQ(bridger().CacheSceneType(), UIScreenType::None);
}

} // namespace
