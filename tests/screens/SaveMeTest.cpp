/*
 * Drives the in-run revive offer through its own popup and checks what each answer leaves behind:
 * keys, revive counts, the next price, the popup queue and the death state's SkipRevive flag. A
 * test opens the offer with offer(), lets time pass with waitSeconds() and presses buttons through
 * click(). SaveMeManagerNew keeps the price, the video count and the shop trip in static state, so
 * the fixture resets it around each test, and tests that loop over cases reset it again
 * themselves.
 */
#include "engine/ui/UIButton.h"
#include "engine/ui/UIHitRect.h"
#include "game/progression/InAppManagerNew.h"
#include "game/run/DieNew.h"
#include "game/run/GameStatsNew.h"
#include "game/screens/NotEnoughCurencyPopupNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/screens/SaveMePopupNew.h"
#include "support/TaskTally.h"
#include "ui_framework/ScreenFixture.h"

namespace {

// A video bridge that answers when the test says so, or never.
class FakeAds : public SDKBridgerBase {
public:
    // The co_return makes this a coroutine that finishes without doing anything; an empty body
    // would return no Routine at all.
    engine::Routine InitSDK() override { co_return; }
    void BindAdFunc() override {}
    void ClearAdFunc() override {}
    // Keeps both callbacks instead of answering, so a test picks the moment and the outcome by
    // calling one of them, even after the offer has stopped waiting. A second call replaces the
    // pair kept from the first.
    void ShowAd(AdType, Action onSuccess, Action onFailed) override {
        success = std::move(onSuccess);
        failure = std::move(onFailed);
    }
    void HideAd(AdType) override {}
    void OnScreenShow(UIScreenType) override {}
    void OnScreenHide(UIScreenType) override {}
    void OnScreenGainFocus(UIScreenType) override {}
    void OnScreenLooseFocus(UIScreenType) override {}
    void OnCustomLifeEvent(UIScreenType, int) override {}
    bool GetVideoFlag() override { return true; }
    Action success, failure;
};

// The shipped revive offer over the shipped in-run display, with a death state that
// notes the skip, a fresh run's counters and the missions' tally.
class SaveMeTest : public ScreenFixture {
protected:
    // Counters are reset before the death state and the display exist, so neither can pick up
    // values from an earlier test. Each of the two then gets a frame before the test touches it.
    SaveMeTest() {
        GameStatsNew::ResetInstance();
        SaveMeManagerNew::ResetForTests();
        InAppManagerNew::Init();
        die = &engine.createObject("Die").addComponent<DieNew>();
        engine.step(kDt);
        controller->PushScreen("IngameUI");
        engine.step(kDt);
    }
    // Static state outlives the fixture, so a raised price or a shop trip left open would
    // otherwise reach the next test in the process.
    ~SaveMeTest() override { SaveMeManagerNew::ResetForTests(); }

    // With nothing left to offer, the popup has already gone from the queue on return, so callers
    // that care check offerOpen(). The reference is to the cached popup, which the shop test goes
    // on using after it has closed and come back.
    SaveMePopupNew& offer() {
        controller->PushPopup(SaveMeManagerNew::kSaveMePopup);
        SaveMePopupNew* popup = SaveMePopupNew::Cached();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Looks at the whole hierarchy, so a button under a hidden parent counts as hidden, and so
    // does a null reference.
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    // Calls the handler directly, with no hit test, so it would also press a button that is
    // covered or hidden; tests check shown() where that matters. A failed ASSERT leaves only this
    // function, and the calling test carries on.
    static void click(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        o->getComponent<engine::UIButton>()->onClick();
    }
    void clickCancel(SaveMePopupNew& popup) { click(popup.backButton.get()); }
    // Stays true while another popup covers the offer. Tests that need the offer on top compare
    // GetCurrentPopupName() instead.
    bool offerOpen() const { return controller->IsPopupAlreadyQueued(SaveMeManagerNew::kSaveMePopup); }
    // Frames as the death state steps them while it waits for the offer's answer.
    void waitSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame; a plain cast would lose one whenever the
        // division lands just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            engine.step(kDt);
            SaveMeManagerNew::FollowShopTrip();
        }
    }
    void setKeys(int keys) { PlayerInfoNew::Instance().amountOfKeys(keys); }
    // The reference is taken before the move, because the pointer is empty afterwards. The object
    // itself stays put, so the reference holds for as long as the manager keeps the bridge.
    FakeAds& fakeAds() {
        auto ads = std::make_unique<FakeAds>();
        FakeAds& ref = *ads;
        SDKManager::Instance().SetSDKBridgerForTests(std::move(ads));
        return ref;
    }

    TaskTally tally;
    DieNew* die = nullptr;
};

TEST_F(SaveMeTest, PricesDoubleFromTwoAndStartAgainFromNothing) {
    // The first price is read before any use: 2, then 4, 8 and 16 after one, two and three uses.
    std::vector<int> prices{SaveMeManagerNew::GetNumberOfKeysToSaveMe()};
    for (int i = 0; i < 3; ++i) {
        SaveMeManagerNew::IncrementNumberOfUsedKeys();
        prices.push_back(SaveMeManagerNew::GetNumberOfKeysToSaveMe());
    }
    EXPECT_EQ(prices, (std::vector<int>{2, 4, 8, 16}));
    SaveMeManagerNew::ResetSaveMeForNewRun();
    EXPECT_EQ(SaveMeManagerNew::GetNumberOfKeysToSaveMe(), 2);
}

TEST_F(SaveMeTest, AKeyReviveAtFourWithExactlyFourKeysLeavesNoneAndRaisesThePrice) {
    // One earlier use puts the price at 4, equal to the balance. This is the boundary: a check for
    // more than the price, not at least the price, would refuse the revive.
    setKeys(4);
    SaveMeManagerNew::IncrementNumberOfUsedKeys();
    SaveMePopupNew& popup = offer();
    EXPECT_TRUE(SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME);
    ASSERT_TRUE(shown(popup.UseKeysBtn));
    EXPECT_EQ(popup.mainButton.get(), popup.UseKeysBtn.get());
    EXPECT_TRUE(popup.OnMainKey()) << "Return presses the offered revive";
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfKeys(), 0);
    // The tally counts the keys paid, 4, and not the single press.
    EXPECT_EQ(TaskTally::Of(TaskTargetNew::SpendKeys), 4);
    EXPECT_EQ(SaveMeManagerNew::GetNumberOfKeysToSaveMe(), 8);
    EXPECT_EQ(SaveMeManagerNew::RevivesThisProcess(), 1);
    // A revive takes the flag down and closes the offer but leaves SkipRevive false, since true is
    // what ends the run.
    EXPECT_FALSE(SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME);
    EXPECT_FALSE(offerOpen());
    EXPECT_FALSE(die->SkipRevive());
}

// What each death offers: the free revive first, keys up to 8, the video while at most
// one was watched, and nothing (the run ends) once both are spent.
TEST_F(SaveMeTest, TheOfferShowsTheButtonsLeftInTheRun) {
    // The three numbers set up the run and the four flags are what must follow. With n doublings
    // the price is 2, 4, 8 or 16 for n from 0 to 3.
    struct Case {
        int freeRevives, doublings, videos;
        bool free, key, video, stillOpen;
    };
    // The second row sits on both limits, price 8 and one video watched, and still shows both
    // buttons. The third goes past the video limit, the fourth past the price limit with 16, and
    // the last past both.
    const Case cases[] = {
        {1, 0, 0, true, false, false, true},   {0, 2, 1, false, true, true, true},
        {0, 1, 2, false, true, false, true},   {0, 3, 1, false, false, true, true},
        {0, 3, 2, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The rows share one fixture, so counts would add up without this: the second row's 2
        // doublings and the third's 1 would make a price of 16 and hide the key button.
        SaveMeManagerNew::ResetForTests();
        die->SkipRevive(false);
        GameStatsNew::Instance().reviveCount = c.freeRevives;
        for (int i = 0; i < c.doublings; ++i) {
            SaveMeManagerNew::IncrementNumberOfUsedKeys();
        }
        for (int i = 0; i < c.videos; ++i) {
            SaveMeManagerNew::AddVideoRelifeCount();
        }
        SaveMePopupNew& popup = offer();
        // The subtraction gives the row's index only because the loop binds by reference; a copy
        // would not lie inside the array.
        const std::string what = "case " + std::to_string(&c - cases);
        EXPECT_EQ(shown(popup.FreeBtn), c.free) << what;
        EXPECT_EQ(shown(popup.UseKeysBtn), c.key) << what;
        EXPECT_EQ(shown(popup.WatchVideoBtn), c.video) << what;
        EXPECT_EQ(offerOpen(), c.stillOpen) << what;
        EXPECT_EQ(die->SkipRevive(), !c.stillOpen) << what;
        // Only the fourth row gets here. Where both buttons show, the video is not expected at the
        // key's height.
        if (c.video && !c.key) {
            EXPECT_FLOAT_EQ(popup.WatchVideoBtn->transform().localPosition().y, popup.useKeyOriginePos.y)
                << "the video takes the key's place";
            EXPECT_EQ(popup.mainButton.get(), popup.WatchVideoBtn.get());
        }
        if (c.free) {
            EXPECT_EQ(GameStatsNew::Instance().reviveCount, 0) << "used up by being offered";
            EXPECT_EQ(popup.mainButton.get(), popup.FreeBtn.get());
        }
        // In the last row the offer has closed by itself, and there is nothing to close.
        if (offerOpen()) {
            controller->ClosePopup();
        }
        waitSeconds(0.3f);
    }
}

TEST_F(SaveMeTest, CancelWaitsOutTheFirstSecondAndTheClockEndsTheRunAtFivePointSix) {
    SaveMePopupNew& popup = offer();
    // 0.95 s falls just inside the second in which cancel is ignored, and 0.1 s more makes 1.05 s,
    // just past it.
    waitSeconds(0.95f);
    clickCancel(popup);
    EXPECT_TRUE(offerOpen()) << "a tap meant for the run does not cancel";
    waitSeconds(0.1f);
    EXPECT_TRUE(popup.OnBackKey()) << "Escape cancels";
    EXPECT_FALSE(offerOpen());
    EXPECT_TRUE(die->SkipRevive());

    // The cancel left the flag true; it is cleared so that the check at the end can only pass
    // through the clock.
    die->SkipRevive(false);
    waitSeconds(0.3f); // the offer's closing fade
    offer();
    // 5.55 s and then 5.65 s bracket the limit of 5.6 s from both sides.
    waitSeconds(5.55f);
    EXPECT_TRUE(offerOpen());
    EXPECT_FALSE(die->SkipRevive());
    waitSeconds(0.1f);
    EXPECT_FALSE(offerOpen());
    EXPECT_TRUE(die->SkipRevive());
}

TEST_F(SaveMeTest, AFreeReviveIsSpentEvenWhenThePlayerCancels) {
    // Set before offer(), because opening the popup is what uses the free revive up.
    GameStatsNew::Instance().reviveCount = 1;
    SaveMePopupNew& popup = offer();
    waitSeconds(1.2f);
    clickCancel(popup);
    EXPECT_TRUE(die->SkipRevive());
    EXPECT_EQ(GameStatsNew::Instance().reviveCount, 0);
    // The free revive is gone, yet no revive was made, so this count stays at 0.
    EXPECT_EQ(SaveMeManagerNew::RevivesThisProcess(), 0);
}

// Too few keys: the shortage popup covers the offer and its clock stands; cancel there
// ends the run.
TEST_F(SaveMeTest, TheClockStandsUnderTheShortagePopupWhoseCancelEndsTheRun) {
    // One key is short of the first price, 2, so the key button leads to the shortage popup.
    setKeys(1);
    SaveMePopupNew& popup = offer();
    waitSeconds(1);
    const float left = popup.timeLeft;
    click(popup.UseKeysBtn.get());
    ASSERT_EQ(controller->GetCurrentPopupName(), NotEnoughCurencyPopupNew::kName);
    // Longer than the whole 5.6 s of the offer, so a clock still running underneath would have
    // ended the run.
    waitSeconds(8);
    EXPECT_FLOAT_EQ(popup.timeLeft, left);
    EXPECT_TRUE(offerOpen());
    EXPECT_TRUE(SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME);
    auto* shortage = dynamic_cast<NotEnoughCurencyPopupNew*>(controller->GetTopPopup());
    ASSERT_NE(shortage, nullptr);
    click(shortage->backButton.get());
    EXPECT_TRUE(controller->IsPopupQueueEmpty()) << "both popups close";
    EXPECT_TRUE(die->SkipRevive());
    EXPECT_FALSE(SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME);
}

// A video that fails (here: no video can play) shows the tip; the offer's clock stands
// under it and runs on once it has gone.
TEST_F(SaveMeTest, AFailedVideoShowsTheTipOverTheStandingClock) {
    // Three uses raise the price to 16, past the limit of 8, so the video is the only button left.
    SaveMeManagerNew::IncrementNumberOfUsedKeys();
    SaveMeManagerNew::IncrementNumberOfUsedKeys();
    SaveMeManagerNew::IncrementNumberOfUsedKeys();
    SaveMePopupNew& popup = offer();
    waitSeconds(1);
    click(popup.WatchVideoBtn.get());
    EXPECT_EQ(controller->GetCurrentPopupName(), "TipPopup");
    // Read with no frame stepped since the click, so it is the value at which the clock stopped.
    const float left = popup.timeLeft;
    waitSeconds(1);
    EXPECT_FLOAT_EQ(popup.timeLeft, left);
    waitSeconds(0.6f);
    EXPECT_EQ(controller->GetCurrentPopupName(), SaveMeManagerNew::kSaveMePopup) << "the tip has gone";
    waitSeconds(0.5f);
    EXPECT_LT(popup.timeLeft, left);
    EXPECT_FALSE(die->SkipRevive());
}

TEST_F(SaveMeTest, AVideoThatNeverAnswersTimesOutIntoTheTipAndALateAnswerIsIgnored) {
    FakeAds& ads = fakeAds();
    SaveMePopupNew& popup = offer();
    click(popup.WatchVideoBtn.get());
    // Stops one second short of the timeout; the 1.1 s further down then pass it by a tenth.
    waitSeconds(UIScreenExtend::UIScreenTool::kVideoAnswerTimeout - 1);
    EXPECT_EQ(controller->GetCurrentPopupName(), SaveMeManagerNew::kSaveMePopup);
    EXPECT_FLOAT_EQ(popup.clockTimeScale, 0) << "the clock stands while the video plays";
    waitSeconds(1.1f);
    EXPECT_EQ(controller->GetCurrentPopupName(), "TipPopup");
    // The fake still holds the callback, so calling it now is an answer after the timeout. Neither
    // the revive count nor the video count may move.
    ASSERT_TRUE(ads.success);
    ads.success();
    EXPECT_EQ(SaveMeManagerNew::RevivesThisProcess(), 0);
    EXPECT_EQ(SaveMeManagerNew::NumberOfVideoRelifeCount(), 0);

    // A video that plays revives and counts.
    waitSeconds(1.5f);
    // This showing hands the fake a new pair of callbacks, so the next answer is no longer a late
    // one.
    click(popup.WatchVideoBtn.get());
    ads.success();
    EXPECT_EQ(SaveMeManagerNew::RevivesThisProcess(), 1);
    EXPECT_EQ(SaveMeManagerNew::NumberOfVideoRelifeCount(), 1);
    EXPECT_FALSE(offerOpen());
    // A failure after the success must not bring up the tip, which the empty queue shows.
    ads.failure();
    EXPECT_TRUE(controller->IsPopupQueueEmpty()) << "one answer only";
}

// OK on the shortage popup takes the player to the shop; the offer comes back with its
// clock where it stood when the in-run display does, and anywhere else ends the run.
TEST_F(SaveMeTest, TheShopTripReturnsToTheOfferOrEndsTheRun) {
    // The shop and the menu go into the controller's cache by hand, inactive, so the navigation
    // below finds these objects under their names.
    auto& shop = screen(SaveMeManagerNew::kCoinShop);
    shop.gameObject().setActive(false);
    controller->_cachedScreens[SaveMeManagerNew::kCoinShop] = &shop;
    auto& menu = screen("FrontUI");
    menu.gameObject().setActive(false);
    controller->_cachedScreens["FrontUI"] = &menu;

    for (bool comeBack : {true, false}) {
        SaveMeManagerNew::ResetForTests();
        die->SkipRevive(false);
        // No keys against a price of 2, so both passes go through the shortage popup.
        setKeys(0);
        SaveMePopupNew& popup = offer();
        waitSeconds(1.5f);
        const float left = popup.timeLeft;
        click(popup.UseKeysBtn.get());
        auto* shortage = dynamic_cast<NotEnoughCurencyPopupNew*>(controller->GetTopPopup());
        ASSERT_NE(shortage, nullptr);
        click(shortage->mainButton.get());
        waitSeconds(0.5f);
        EXPECT_EQ(controller->GetTopScreenName(), SaveMeManagerNew::kCoinShop);
        EXPECT_TRUE(controller->IsPopupQueueEmpty());
        EXPECT_TRUE(SaveMeManagerNew::IsAwayInShop());
        EXPECT_TRUE(SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME) << "the speed clock still holds";
        waitSeconds(3);
        EXPECT_FALSE(die->SkipRevive());
        if (comeBack) {
            // Two keys are exactly the first price, as the reset above put it back. The frames
            // after the return go through waitSeconds() because its FollowShopTrip() call follows
            // the trip.
            setKeys(2);
            controller->BackToPrevious();
            waitSeconds(0.1f);
            ASSERT_EQ(controller->GetCurrentPopupName(), SaveMeManagerNew::kSaveMePopup);
            // The clock may already have run for part of the 0.1 s just waited, hence the
            // tolerance.
            EXPECT_NEAR(popup.timeLeft, left, 0.1f);
            ASSERT_TRUE(shown(popup.UseKeysBtn));
            click(popup.UseKeysBtn.get());
            EXPECT_EQ(SaveMeManagerNew::RevivesThisProcess(), 1);
            EXPECT_FALSE(die->SkipRevive());
        } else {
            // Leaves the shop for a screen other than the in-run display, which gives up the
            // offer.
            controller->SwitchScreen("FrontUI");
            waitSeconds(0.1f);
            EXPECT_TRUE(die->SkipRevive());
            EXPECT_FALSE(SaveMeManagerNew::IsAwayInShop());
            EXPECT_FALSE(offerOpen());
        }
        // Lets the closing fade finish before the next pass pushes the same popup.
        waitSeconds(0.3f);
    }
}

} // namespace
