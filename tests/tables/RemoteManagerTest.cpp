/*
 * Checks how remote configuration documents change the values held by the RemoteManager singleton,
 * and how often it announces a refresh. Documents are passed as text straight to LoadRemoteData(),
 * or arrive through a source given to FetchRemoteData(). The fixture starts each test with a new
 * manager and counts the refresh events, and tests set that count back to zero after their own
 * preparation. The cases separate an absent section, an incomplete one, a malformed document and
 * no answer at all, as each treats the earlier values differently.
 */
#include "game/core/RemoteManager.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>

using Remote::RemoteManager;

namespace {

class RemoteManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteManager::ResetInstance();
        // Subscribed after the reset, as the handler belongs to the new instance. It captures the
        // fixture, so TearDown resets the manager while the fixture still exists.
        RemoteManager::Instance().OnRemoteDataRefresh.subscribe([this] { ++refreshes; });
    }
    void TearDown() override {
        RemoteManager::ResetInstance();
        // Undoes the network state that a test may have set, which lies outside the manager.
        engine::Application::resetForTests();
    }
    RemoteManager& remote() { return RemoteManager::Instance(); }
    void givePrices() {
        remote().LoadRemoteData(
            R"({"rolePrice": {"LstPrice": [{"name": "FrogMan", "price": 5000, "unlockType": "coins"}]}})");
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(remote().lstPriceInfo.LstPrice.has_value());
        // Drops the refresh caused by this preparation, so tests count only their own documents.
        refreshes = 0;
    }
    int refreshes = 0;
};

void expectDefaultTuning(const Remote::RemoteData& d) {
    EXPECT_FLOAT_EQ(d.TouchSensitivity, 0.05f);
    EXPECT_EQ(d.TrackChangeFactor, 18);
    EXPECT_EQ(d.ForwardMaxSpeed, 240);
    EXPECT_EQ(d.ForwardMinSpeed, 140);
    EXPECT_FLOAT_EQ(d.ForwardTransTime, 150);
    EXPECT_EQ(d.GameDifficulty, 3);
}

TEST_F(RemoteManagerTest, BuiltInValuesBeforeAnyDocument) {
    expectDefaultTuning(remote().remoteData);
    EXPECT_FLOAT_EQ(remote().IntersDelay(), 0.15f);
    EXPECT_FALSE(remote().OpenBackMainVideoAd());
    EXPECT_FALSE(remote().LstPriceInfo().LstPrice.has_value());
    EXPECT_TRUE(remote().IsCurVersionRemote());
    EXPECT_TRUE(remote().versionInfo.state);
}

// Sections differ in what their absence means. The second document has no UndertrackRemote, so the
// maximum speed goes from 1 back to the default 240, while the price list, absent as well, stays.
// Numbers and booleans written as text are accepted.
TEST_F(RemoteManagerTest, AbsentSectionTakesDefaultsWhileOtherKeysApply) {
    givePrices();
    remote().LoadRemoteData(R"({"UndertrackRemote": {"ForwardMaxSpeed": 1}})");
    remote().LoadRemoteData(R"({"inters_delay": "0.3", "openBackMainVideoAd": "true"})");
    EXPECT_FLOAT_EQ(remote().inters_delay, 0.3f);
    EXPECT_TRUE(remote().openBackMainVideoAd);
    expectDefaultTuning(remote().remoteData);
    EXPECT_TRUE(remote().IsCurVersionRemote());
    ASSERT_TRUE(remote().lstPriceInfo.LstPrice.has_value());
    EXPECT_EQ(remote().lstPriceInfo.LstPrice->at(0).price, 5000);
    // One refresh for each of the two documents after givePrices().
    EXPECT_EQ(refreshes, 2);
}

TEST_F(RemoteManagerTest, MissingKeyInPresentSectionReadsAsNothing) {
    remote().LoadRemoteData(R"({"UndertrackRemote": {"ForwardMaxSpeed": 300}})");
    const auto& d = remote().remoteData;
    EXPECT_EQ(d.ForwardMaxSpeed, 300);
    // Once the section is present, a key it lacks reads as zero, not as the built-in default,
    // which would be 140 here.
    EXPECT_EQ(d.ForwardMinSpeed, 0);
    EXPECT_EQ(d.TrackChangeFactor, 0);
    EXPECT_EQ(d.TouchSensitivity, 0);
    EXPECT_EQ(d.ForwardTransTime, 0);
    EXPECT_EQ(d.GameDifficulty, 0);

    remote().LoadRemoteData(R"({"adsStateControl": {"version": "1.0.7"}})");
    // Version 1.0.7 matches the running one; the state the document leaves out reads as false.
    EXPECT_TRUE(remote().IsCurVersionRemote());
    EXPECT_FALSE(remote().versionInfo.state);
    remote().LoadRemoteData(R"({"adsStateControl": {"state": true}})");
    // A section without a version does not match, although the manager does report a match before
    // any document arrives.
    EXPECT_FALSE(remote().IsCurVersionRemote());
    remote().LoadRemoteData(R"({"adsStateControl": {"version": "2.0.0", "state": true}})");
    EXPECT_FALSE(remote().IsCurVersionRemote());
    remote().LoadRemoteData(R"({"rolePrice": {}})");
    EXPECT_FALSE(remote().lstPriceInfo.LstPrice.has_value());
}

// One bad value spoils the whole document: a wrong inters_delay also resets the tuning and drops
// the prices. Text is accepted for a number or boolean only if it reads as one, so "soon" and
// "yes" fail.
TEST_F(RemoteManagerTest, DocumentOfWrongShapeResetsEverythingAndStillRefreshesOnce) {
    const char* bad[] = {
        R"({"UndertrackRemote": 5})",
        R"({"UndertrackRemote": {"ForwardMaxSpeed": "fast"}})",
        R"({"UndertrackRemote": {"TrackChangeFactor": 2.5}})",
        R"({"inters_delay": "soon"})",
        R"({"rolePrice": {"LstPrice": 3}})",
        R"({"openBackMainVideoAd": "yes"})",
        R"([1, 2])",
        R"({"UndertrackRemote": )",
    };
    for (const char* doc : bad) {
        SCOPED_TRACE(doc);
        givePrices();
        // Moves the values off their defaults, 1 instead of 240 and 9 instead of 0.15, so that the
        // reset can be seen.
        remote().LoadRemoteData(R"({"UndertrackRemote": {"ForwardMaxSpeed": 1}, "inters_delay": 9})");
        refreshes = 0;
        remote().LoadRemoteData(doc);
        expectDefaultTuning(remote().remoteData);
        EXPECT_FLOAT_EQ(remote().inters_delay, 0.15f);
        EXPECT_FALSE(remote().lstPriceInfo.LstPrice.has_value());
        EXPECT_EQ(refreshes, 1);
    }
}

TEST_F(RemoteManagerTest, EmptyAnswerKeepsValues) {
    remote().LoadRemoteData(R"({"UndertrackRemote": {"ForwardMaxSpeed": 300}, "inters_delay": 1})");
    refreshes = 0;
    remote().LoadRemoteData("");
    EXPECT_EQ(remote().remoteData.ForwardMaxSpeed, 300);
    EXPECT_FLOAT_EQ(remote().inters_delay, 1.0f);
    // The refresh is announced even though no value changed.
    EXPECT_EQ(refreshes, 1);
}

// A source that keeps the receiver, as a channel that answers later does.
struct HeldSource : Remote::IRemoteConfigSource {
    void RequestRemote(Receiver r, float t) override {
        ++asked;
        // Kept, not called, so the test decides when the answer comes by calling pending itself.
        pending = std::move(r);
        timeout = t;
    }
    int asked = 0;
    float timeout = 0;
    Receiver pending;
};

TEST_F(RemoteManagerTest, FetchAsksTheSourceWithItsTimeOut) {
    HeldSource source;
    remote().FetchRemoteData(source);
    EXPECT_EQ(refreshes, 0) << "nothing is applied before the answer";
    // The caller passes no time-out; FetchRemoteData() supplies this one.
    EXPECT_FLOAT_EQ(source.timeout, 8.0f);
    // The answer takes effect like a document given to LoadRemoteData(): values change and one
    // refresh follows.
    source.pending(R"({"UndertrackRemote": {"ForwardMinSpeed": 100}})");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(remote().remoteData.ForwardMinSpeed, 100);
}

TEST_F(RemoteManagerTest, WithoutANetworkTheSourceIsNotAskedAndTheRefreshComesAtOnce) {
    // Differs from the default 0.15, so the last check can tell kept values from reset ones.
    remote().LoadRemoteData(R"({"inters_delay": 1})");
    refreshes = 0;
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    HeldSource source;
    remote().FetchRemoteData(source);
    EXPECT_EQ(source.asked, 0);
    // The source never received a receiver, so this refresh comes from FetchRemoteData() itself,
    // before it returns.
    EXPECT_EQ(refreshes, 1);
    EXPECT_FLOAT_EQ(remote().inters_delay, 1.0f) << "the values stay";
}

} // namespace
