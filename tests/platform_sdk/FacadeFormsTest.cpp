/*
 * Checks how ZenpaSdk forwards its calls to a channel and what it answers when the channel lacks a
 * feature or does not exist. Three set-ups are compared: a recording channel that notes its
 * arguments, the DemoSdk fallback, and a bare facade whose channel is null. The recording channel
 * is registered before the facade is first asked for, since the facade picks its channel when it
 * is built. Answers arrive before the calls return, so the tests read captured locals directly
 * afterwards.
 */
#include "SdkFixture.h"
#include "game/platform_sdk/DemoSdk.h"
#include "game/platform_sdk/SdkCall.h"
#include "game/platform_sdk/SimpleWXClubBtn.h"

#include <optional>

using namespace Zenpa;

namespace {

// A type of its own, so that a dynamic_cast can tell the channel's button from the SimpleWXClubBtn
// that the facade puts in its place.
struct ClubButton : IWXClubBtn {
    void Hide() override {}
    void Show() override {}
    void Destroy() override {}
};

// Notes the arguments of the game-club, ranking, sharing and payment forms, and answers
// the game-club data with what the test sets.
struct SharingChannel : FakeChannel {
    void Pay(int price, const std::string& id, const std::string& name, const std::string& desc) override {
        calls.push_back("Pay:" + std::to_string(price) + "|" + id + "|" + name + "|" + desc);
    }
    // Notes just the number of entries and calls neither callback, so a test cannot wait for an
    // answer from this form.
    void Share(const KVItems& dictionary, Callback, CallbackOf<int, const std::string&>) override {
        calls.push_back("Share:" + std::to_string(dictionary.Count()));
    }
    void ShareApp(const std::string& title, const std::string& url, const std::string& urlId,
                  Callback result) override {
        calls.push_back("ShareApp:" + title + "|" + url + "|" + urlId);
        // Runs for an empty callback too: one test passes nullptr here, which Call has to accept.
        Call(result);
    }
    void GetRankData(const RankData& rank, CallbackOf<const std::vector<RankResponseInfo>&> success,
                     TextCallback) override {
        calls.push_back("GetRankData:" + rank.rankId);
        // Returns one entry that repeats the requested rank id, so a test can see that the request
        // and its answer belong together.
        Call(success, std::vector<RankResponseInfo>{{"u1", "9", rank.rankId, "x"}});
    }
    std::unique_ptr<IWXClubBtn> CreateWXClubButton(int, int, int, int, const std::string& url) override {
        calls.push_back("CreateWXClubButton:" + url);
        // The call is noted in both cases. With giveButton off, the null result is what makes the
        // facade supply its own button.
        return giveButton ? std::make_unique<ClubButton>() : nullptr;
    }
    void GetWxClubData(const std::vector<std::pair<std::int64_t, std::string>>& asked,
                       CallbackOf<const std::vector<GameClubDataByType>&> success,
                       TextCallback fail) override {
        for (const auto& [type, key] : asked) {
            // Writes one note per requested pair, so a query for type 1 with an empty key appears
            // as "GetWxClubData:1|" and a query for two types would leave two notes.
            calls.push_back("GetWxClubData:" + std::to_string(type) + "|" + key);
        }
        // Exactly one of the two callbacks runs. The entries are returned whole, whatever types
        // were asked for, which leaves the filtering to the facade.
        clubFailure ? Call(fail, *clubFailure) : Call(success, clubEntries);
    }

    // Call it only once ZenpaSdk::Instance() has built the channel. The cast is to a reference, so
    // a current channel of another type throws std::bad_cast instead of giving null.
    static SharingChannel& get() { return dynamic_cast<SharingChannel&>(*FakeChannel::current); }
    bool giveButton = true;
    std::vector<GameClubDataByType> clubEntries;
    // Empty means success with clubEntries. Once set, it wins over the entries, even if they hold
    // a match.
    std::optional<std::string> clubFailure;
};

class FacadeFormsTest : public SdkFixture {
protected:
    // Registration and configuration come before the first ZenpaSdk::Instance() of a test. A
    // facade built earlier would already hold another channel.
    FacadeFormsTest() {
        SdkClassRegistry::Register(kFakeClass, [] { return std::make_unique<SharingChannel>(); });
        configure(AppChannel::Tesk);
    }
    // What one of the one-value game-club queries answered: the value or the failure.
    struct ClubAnswer {
        std::optional<std::int64_t> value;
        std::optional<std::string> failure;
    };
    using ClubQuery = void (ZenpaSdk::*)(ZenpaSdk::CallbackOf<std::int64_t>, ZenpaSdk::TextCallback);
    // The callbacks write into a local by reference, so this works only for queries that answer
    // before they return. If neither callback ran, both fields stay empty, which differs from an
    // answered value of 0.
    static ClubAnswer ask(ZenpaSdk& sdk, ClubQuery query) {
        ClubAnswer answer;
        (sdk.*query)([&](std::int64_t v) { answer.value = v; },
                     [&](const std::string& why) { answer.failure = why; });
        return answer;
    }
};

TEST_F(FacadeFormsTest, FormsPassTheirArgumentsToTheChannelUnchanged) {
    ZenpaSdk& sdk = ZenpaSdk::Instance();
    SharingChannel& channel = SharingChannel::get();
    // Drops whatever was noted while the channel was being created, because the list is later
    // compared as a whole.
    channel.calls.clear();
    bool shared = false;
    sdk.Pay(30, "com.id", "Pack", "the description");
    // The short forms fill in what the caller left out: without a dictionary the channel sees zero
    // entries, noted as "Share:0", and ShareApp without an id arrives with an empty last part,
    // "ShareApp:t|img|".
    sdk.Share(nullptr, nullptr);
    sdk.Share(KVItems{{"a", 1}, {"b", 2}}, nullptr, nullptr);
    sdk.ShareApp("t", "img", [&] { shared = true; });
    sdk.ShareApp("t", "img", "id7", nullptr);
    std::vector<RankResponseInfo> ranks;
    sdk.GetRankData(
        RankData{"weekly", "", "", 0}, [&](const std::vector<RankResponseInfo>& r) { ranks = r; }, nullptr);
    EXPECT_EQ(channel.calls,
              (std::vector<std::string>{"Pay:30|com.id|Pack|the description", "Share:0", "Share:2",
                                        "ShareApp:t|img|", "ShareApp:t|img|id7", "GetRankData:weekly"}));
    EXPECT_TRUE(shared);
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].rankId, "weekly");
}

TEST_F(FacadeFormsTest, GameClubQueriesPickTheirOneDataType) {
    ZenpaSdk& sdk = ZenpaSdk::Instance();
    SharingChannel& channel = SharingChannel::get();
    // Type 4 comes first and type 1 appears twice on purpose. Taking simply the first entry would
    // give 12 for the join time, and taking the last match would give 5; the right answer is
    // 1690000000. Type 6 is absent, so the third query must fail.
    channel.clubEntries = {{4, 12}, {1, 1690000000}, {1, 5}};
    channel.calls.clear();
    const ClubAnswer joined = ask(sdk, &ZenpaSdk::GetWxClubJoinTime);
    const ClubAnswer likes = ask(sdk, &ZenpaSdk::GetWxClubPostLikes);
    const ClubAnswer posts = ask(sdk, &ZenpaSdk::GetWxClubPostsPublished);
    EXPECT_EQ(joined.value, 1690000000) << "the first entry of the type";
    EXPECT_EQ(likes.value, 12);
    EXPECT_FALSE(posts.value);
    EXPECT_EQ(posts.failure, "找不到匹配数据");
    EXPECT_EQ(channel.calls,
              (std::vector<std::string>{"GetWxClubData:1|", "GetWxClubData:4|", "GetWxClubData:6|"}));

    channel.clubFailure = "club closed";
    const ClubAnswer failed = ask(sdk, &ZenpaSdk::GetWxClubJoinTime);
    EXPECT_FALSE(failed.value);
    EXPECT_EQ(failed.failure, "club closed") << "the channel's failure is passed on";
}

TEST_F(FacadeFormsTest, TheGameClubButtonIsNeverMissing) {
    ZenpaSdk& sdk = ZenpaSdk::Instance();
    auto own = sdk.CreateWXClubButton(1, 2, 3, 4, "https://img");
    EXPECT_NE(dynamic_cast<ClubButton*>(own.get()), nullptr) << "the channel's own button";
    // From here on the channel returns null, and the same call must still produce a button.
    SharingChannel::get().giveButton = false;
    auto standIn = sdk.CreateWXClubButton(1, 2, 3, 4, "https://img");
    ASSERT_NE(dynamic_cast<SimpleWXClubBtn*>(standIn.get()), nullptr);
    // There is nothing to compare here: the replacement only has to accept the three commands and
    // return.
    standIn->Show();
    standIn->Hide();
    standIn->Destroy();
}

// The two entries share the work: user and rank id are read from the second, score and extra from
// the first, so all four fields are covered and a copy that stops after one entry is noticed.
// Scores stay text.
TEST_F(FacadeFormsTest, RankAnswersAreCopiedWhole) {
    const std::vector<RankResponseInfo> answers{{"u1", "10", "r1", "e1"}, {"u2", "20", "r1", ""}};
    const auto copies = ZenpaSdk::ConvertToRankData(answers);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1].userId, "u2");
    EXPECT_EQ(copies[1].rankId, "r1");
    EXPECT_EQ(copies[0].score, "10");
    EXPECT_EQ(copies[0].extra, "e1");
    EXPECT_TRUE(ZenpaSdk::ConvertToRankData({}).empty());
}

TEST_F(FacadeFormsTest, OnTheFallbackChannelTheFormsAnswerAsAChannelWithoutTheFeature) {
    // Replaces the Tesk setting of the constructor before the facade is built. This channel has no
    // row in the table, so the registered SharingChannel is not used and DemoSdk steps in.
    configure(AppChannel::Google);
    ZenpaSdk& sdk = ZenpaSdk::Instance();
    ASSERT_NE(dynamic_cast<DemoSdk*>(sdk.Sdk()), nullptr);
    std::pair<int, std::string> shareFail;
    sdk.Share(nullptr, [&](int code, const std::string& why) { shareFail = {code, why}; });
    EXPECT_EQ(shareFail, (std::pair<int, std::string>{-1, "不支持分享"}));
    // The wording is not uniform: two of these failures say "no support" and the sidebar says "not
    // support". Callers that compare the text depend on the difference.
    std::string rankFail, clubFail, sidebarFail;
    sdk.GetRankData({}, nullptr, [&](const std::string& why) { rankFail = why; });
    sdk.GetWxClubJoinTime(nullptr, [&](const std::string& why) { clubFail = why; });
    sdk.NavigateToSidebar(nullptr, [&](const std::string& why) { sidebarFail = why; });
    EXPECT_EQ(rankFail, "no support");
    EXPECT_EQ(clubFail, "no support");
    EXPECT_EQ(sidebarFail, "not support");
    EXPECT_NE(dynamic_cast<SimpleWXClubBtn*>(sdk.CreateWXClubButton(0, 0, 10, 10, "").get()), nullptr);
    EXPECT_FALSE(sdk.HasMoreGame());
    EXPECT_TRUE(sdk.GetCrossList("banner", 3).empty());
    EXPECT_EQ(sdk.GetPushRewardMessage("k"), "");
}

// A facade whose channel was never built: the few operations with a fallback of their
// own answer with it, every other question answers false, 0 or empty, and commands call
// none of their callbacks.
TEST_F(FacadeFormsTest, WithoutAChannelTheFormsFallBackOrDoNothing) {
    // Adding the component directly goes round ZenpaSdk::Instance(), and the assertion below
    // confirms that no channel was built. Without it, the fallbacks tested here would not be
    // reached.
    auto& sdk = engine->createObject("bare facade").addComponent<ZenpaSdk>();
    ASSERT_EQ(sdk.Sdk(), nullptr);
    std::vector<std::string> failures;
    auto noteFailure = [&](const std::string& why) { failures.push_back(why); };
    bool called = false;
    auto mark = [&] { called = true; };

    EXPECT_NE(dynamic_cast<SimpleWXClubBtn*>(sdk.CreateWXClubButton(0, 0, 1, 1, "").get()), nullptr);
    sdk.GetWxClubData({{1, ""}}, nullptr, noteFailure);
    sdk.GetWxClubPostLikes(nullptr, noteFailure);
    sdk.UploadShareTask("t", "u", "", nullptr, noteFailure);
    sdk.GetShareTaskDetail("t", nullptr, noteFailure);
    sdk.RestoreCompletedPayInfo(nullptr, noteFailure);
    // The failures are compared in call order. The last one is shorter than DemoSdk's text for the
    // same operation, so a facade without a channel and a channel without the feature can be told
    // apart.
    EXPECT_EQ(failures, (std::vector<std::string>{"no support", "no support", "not support", "not support",
                                                  "no support"}));
    // The services a channel would reach stand in: each answers, here with its failure.
    failures.clear();
    sdk.HttpGet(
        "http://127.0.0.1/none", [&](const HttpGetSuccessResult&) { called = true; }, noteFailure, {}, 5);
    sdk.GetNTP([&](std::int64_t) { called = true; }, noteFailure);
    sdk.GetIp([&](const std::string&) { called = true; }, noteFailure);
    // Only the number is fixed, one failure for each of the three calls, because the wording
    // belongs to the services.
    EXPECT_EQ(failures.size(), 3u);
    EXPECT_FALSE(called);
    int customerServiceFailures = 0;
    sdk.OpenCustomerService(nullptr, [&] { ++customerServiceFailures; });
    sdk.OpenCustomerServiceConversation(nullptr, [&] { ++customerServiceFailures; });
    EXPECT_EQ(customerServiceFailures, 2);

    // Optional, so that no answer differs from a negative one. Without a channel the request
    // succeeds with an empty list, whereas DemoSdk reports failure for the same request.
    std::optional<bool> products;
    sdk.RequestProductInfo(
        [&](bool ok, const std::vector<ProductInfo>& infos) { products = ok && infos.empty(); });
    EXPECT_EQ(products, true);
    EXPECT_EQ(sdk.GetNetworkType(), NetworkType::UnKnown);
    EXPECT_TRUE(sdk.StopRecord());
    EXPECT_EQ(sdk.GetChannelName(), ChannelName::Unknown);
    EXPECT_TRUE(sdk.GetAAAndroidBundleFiles().empty());

    // Since || stops at the first true operand, all four questions are asked only when each of
    // them answers false, which is the expected case.
    EXPECT_FALSE(sdk.CanRecord() || sdk.HasRewardInters() || sdk.IsSupportSidebar() || sdk.CanGift());
    EXPECT_EQ(sdk.GetRecordDuration(), 0.0f);
    EXPECT_EQ(sdk.GetAssetPath("pack"), "");
    EXPECT_TRUE(sdk.GetCrossList("x", 2).empty());
    // The flag is still false from the checks above, and each callback below can set it. One check
    // at the end therefore covers all six commands, success and failure alike.
    sdk.Share(mark, [&](int, const std::string&) { called = true; });
    sdk.ShareApp("t", "i", mark);
    sdk.NavigateToSidebar(mark, [&](const std::string&) { called = true; });
    sdk.LoginGooglePlayGame([&](const LoginGooglePlayGameResult&) { called = true; });
    sdk.RequestAssetDelivery("pack", [&](const std::string&, const std::string&) { called = true; });
    sdk.ShowRewardInters("s", mark, mark);
    EXPECT_FALSE(called);
}

} // namespace
