/*
 * Pushes small popups through a live screen controller, taps their buttons by calling the click
 * handler directly, then steps engine time and reads labels, transparency and the controller's
 * queue. Amounts flow through the shared player profile: a test sets or records a balance, acts,
 * and compares the difference. Waits are placed just before and just after the moment a popup
 * should change, so their order and lengths belong to the checks. The redeem manager outlives a
 * single test and is therefore reset around each one.
 */
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/progression/RecodeManagerNew.h"
#include "game/screens/NewUpdatePopupNew.h"
#include "game/screens/RatingPopupNew.h"
#include "game/screens/RedeemPopupNew.h"
#include "game/screens/UIAppraisePopup.h"
#include "game/screens/UIAppraiseStar.h"
#include "game/screens/UITipPopup.h"
#include "game/screens/UpdateRewardManagerNew.h"
#include "game/ui_framework/CoinKeyTopBox.h"
#include "ui_framework/ScreenFixture.h"

namespace {

// The shipped small popups and the coin and key box under a screen controller.
class SmallPopupsTest : public ScreenFixture {
protected:
    // The base fixture is already built here, so the reset happens with the engine present, and
    // the first frame runs without state left by an earlier test.
    SmallPopupsTest() {
        RecodeManagerNew::ResetInstance();
        engine.step(kDt);
    }
    // This body runs before the base fixture is torn down, so the manager goes first and carries
    // nothing into the next test.
    ~SmallPopupsTest() override { RecodeManagerNew::ResetInstance(); }

    // The result is null when the cache holds nothing under the name or a screen of another type,
    // so callers assert on it before use.
    template <class T> T* push(const std::string& name) {
        controller->PushPopup(name);
        return dynamic_cast<T*>(controller->GetScreenFromCache(name));
    }
    // No touch is simulated, so a hidden button can be clicked too. A failed assertion leaves only
    // this helper, not the calling test, and the object must carry a button component.
    static void click(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        o->getComponent<engine::UIButton>()->onClick();
    }
    // This also holds for a popup waiting behind another one, not just for the one on top.
    bool open(const std::string& name) const { return controller->IsPopupAlreadyQueued(name); }
};

// Padding goes on the left up to four characters: 7 gets three spaces, 1000 gets none, and 12345
// is longer than the field and stays uncut.
TEST_F(SmallPopupsTest, TheBoxRightAlignsSmallAmountsInFourPlaces) {
    const std::pair<int, const char*> cases[] = {
        {7, "   7"}, {42, "  42"}, {999, " 999"}, {1000, "1000"}, {12345, "12345"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(CoinKeyTopBox::ChangeNumToStr(value), text);
    }
}

// From 50 to 250 the count takes its longest, 2 s; a change during it starts again from
// the value shown. The background widens with the text and never shrinks below its template.
TEST_F(SmallPopupsTest, TheBoxCountsToNewAmountsAndKeepsItsBackgroundWide) {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    // The balance is set before the box opens, so the label can be checked at its starting amount
    // without any counting.
    profile.amountOfCoins(50);
    RecordingScreen& shop = screen("Shop");
    CoinKeyTopBox* box = shop.OpenCoinKeybox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->coinBg && box->coinLabel);
    const int templateWidth = box->coinMinWidth;
    EXPECT_EQ(box->coinBg->width(), templateWidth) << "short text keeps the template's width";
    EXPECT_EQ(box->coinLabel->text(), "  50");
    box->SetRefreshTweenAnim(true);
    profile.amountOfCoins(250);
    // At 1.9 s the 2 s count must still be on its way; the further 0.15 s brings it to 2.05 s,
    // just past the end.
    stepSeconds(1.9f);
    const int shown = std::stoi(box->coinLabel->text());
    EXPECT_GT(shown, 50);
    EXPECT_LT(shown, 250);
    stepSeconds(0.15f);
    EXPECT_EQ(box->coinLabel->text(), " 250");

    profile.amountOfCoins(100);
    stepSeconds(0.1f);
    // This second change arrives 0.1 s into the count from 250 to 100. The label is read straight
    // afterwards, before any frame, to learn where the new count has to begin.
    profile.amountOfCoins(200);
    const int restart = std::stoi(box->coinLabel->text());
    EXPECT_LT(restart, 250) << "counting down towards 100";
    // So short a step keeps the count close to its start, where a jump upwards would show. The 2 s
    // that follow cover even the longest count.
    stepSeconds(0.02f);
    EXPECT_LE(std::stoi(box->coinLabel->text()), restart + 10) << "starts again from the value shown";
    stepSeconds(2);
    EXPECT_EQ(box->coinLabel->text(), " 200");

    // With the animation off the label must follow the profile at once, so no time is stepped
    // between setting an amount and reading it.
    box->SetRefreshTweenAnim(false);
    profile.amountOfCoins(123456789);
    EXPECT_EQ(box->coinLabel->text(), "123456789");
    EXPECT_GT(box->coinBg->width(), templateWidth);
    profile.amountOfCoins(1);
    EXPECT_EQ(box->coinBg->width(), templateWidth);
    // A negative argument still gives a short positive duration.
    EXPECT_FLOAT_EQ(CoinKeyTopBox::CountDuration(-5), 0.3f);
}

TEST_F(SmallPopupsTest, TheTipFadesInStaysAndFadesOutBeforeItCloses) {
    auto* tip = push<UITipPopup>(UITipPopup::kName);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->tipLabel->text(), "Ad loading failed!");
    // Half of the 0.3 s fade-in has passed, hence an alpha near 0.5; the tolerance absorbs
    // whole-frame stepping.
    stepSeconds(0.15f);
    EXPECT_NEAR(tip->tip->alpha(), 0.5f, 0.1f);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(tip->tip->alpha(), 1.0f);
    // The total is now 1.25 s, past the 1.1 s at which the fade-out begins. The tip must still be
    // open here, and closed at 1.45 s.
    stepSeconds(0.9f);
    EXPECT_LT(tip->tip->alpha(), 1.0f) << "fading out after 0.3 + 0.8 s";
    EXPECT_TRUE(open(UITipPopup::kName));
    stepSeconds(0.2f);
    EXPECT_FALSE(open(UITipPopup::kName));
}

TEST_F(SmallPopupsTest, TheNoNetworkNoticeClosesItselfWhileTheGameIsPaused) {
    // Scaled time stands still from here on, so the notice can close only if its timer runs on
    // unscaled time. It has to go between 1.4 s and 1.6 s.
    engine::Time::setTimeScale(0);
    controller->PushPopup("NoNetworkPopup");
    stepSeconds(1.4f);
    EXPECT_TRUE(open("NoNetworkPopup"));
    stepSeconds(0.2f);
    EXPECT_FALSE(open("NoNetworkPopup"));
}

// Any star count earns the thank-you; only five stars ask for the store review, and
// only this popup closes.
TEST_F(SmallPopupsTest, AppraisalPaysAtAnyStarCountAndReviewsAtFive) {
    int reviews = 0;
    // The handler counts requests in place of opening a store page.
    SDKManager::Instance().OpenReviewHandler = [&] { ++reviews; };
    // This one is queued first so that another popup is present when the appraisal closes; closing
    // everything would remove it and fail the check below.
    controller->QueuePopup("NoNetworkPopup");
    // Three stars come first because the review count runs on across passes: it must be 0 after
    // the first and 1 after the second. The second pass also shows that an already appraised
    // profile is paid again.
    for (int stars : {3, 5}) {
        PlayerInfoNew& profile = PlayerInfoNew::Instance();
        // Read anew in each pass, since the previous one added 500.
        const int coins = profile.amountOfCoins();
        auto* popup = push<UIAppraisePopup>(UIAppraisePopup::kName);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->lstStar.size(), 5u);
        EXPECT_FALSE(popup->appraiseBtn->activeSelf());
        // Star counts start at 1 and the list at 0: three stars means tapping index 2, which must
        // light indices 0, 1 and 2.
        click(&popup->lstStar[static_cast<std::size_t>(stars - 1)]->gameObject());
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(popup->lstStar[static_cast<std::size_t>(i)]->IsLit(), i < stars) << stars << " stars";
        }
        click(popup->appraiseBtn.get());
        EXPECT_EQ(profile.amountOfCoins(), coins + 500);
        EXPECT_TRUE(profile.IsAppraised());
        EXPECT_EQ(reviews, stars == 5 ? 1 : 0);
        EXPECT_FALSE(open(UIAppraisePopup::kName));
        EXPECT_TRUE(open("NoNetworkPopup")) << "the popup queued behind stays";
        // Gives the closed popup time to finish before the next pass pushes the same one.
        stepSeconds(0.3f);
    }
}

TEST_F(SmallPopupsTest, RedeemAddsTheGoodsThatReadAsNumbers) {
    // Goods with id 1 add up to 100 + 50 = 150 coins. The amount "x3" is not a number, so the gems
    // stay at 0, and the 7 of id 9 appears in neither total.
    RecodeManagerNew::Instance().RecodeListener(
        R"({"status": 200, "data": [{"goods_type": "a", "goods_id": "1", "goods_num": "100"},
            {"goods_type": "a", "goods_id": "1", "goods_num": "50"},
            {"goods_type": "a", "goods_id": "2", "goods_num": "x3"},
            {"goods_type": "a", "goods_id": "9", "goods_num": "7"}]})");
    ASSERT_EQ(controller->GetCurrentPopupName(), "RedeemPopupNew") << "the accepted code shows its goods";
    // The listener opened this popup itself, so it is taken from the top and not pushed by name.
    auto* popup = dynamic_cast<RedeemPopupNew*>(controller->GetTopPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->coinNum->text(), "X150");
    EXPECT_EQ(popup->gemNum->text(), "X0");
}

// Four rewards and the profile at 3: the pair is 3 and 0, and the claim moves it to 0 and 1.
TEST_F(SmallPopupsTest, TheUpdatePairMovesOneStepAlongTheListAtEachClaim) {
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    profile.updateRewardIndex(3);
    const int coins = profile.amountOfCoins();
    const int keys = profile.amountOfKeys();
    auto* popup = push<NewUpdatePopupNew>(NewUpdatePopupNew::kName);
    ASSERT_NE(popup, nullptr);
    const UpdateRewardManagerNew* list = UpdateRewardManagerNew::Instance();
    ASSERT_NE(list, nullptr);
    // Expected amounts come from the live list, so they may change freely, but its length may not:
    // index 3 has to be the last for the pair to wrap round to 0.
    ASSERT_EQ(list->updateRewards.size(), 4u);
    EXPECT_EQ(popup->updateReward1.number, list->updateRewards[3].number);
    EXPECT_EQ(popup->updateReward2.number, list->updateRewards[0].number);
    ASSERT_TRUE(popup->uiReward1 && popup->uiReward2);
    EXPECT_EQ(popup->uiReward1->uiReward.number->text(),
              "X " + std::to_string(list->updateRewards[3].number));
    EXPECT_EQ(popup->uiReward2->uiReward.icon->spriteName(), list->updateRewards[0].icon);
    click(&popup->getRewardButton->gameObject());
    EXPECT_EQ(profile.updateRewardIndex(), 0);
    // The reward at index 3 is paid in keys and the one at index 0 in coins, so each balance
    // proves one half of the pair.
    EXPECT_EQ(profile.amountOfKeys(), keys + list->updateRewards[3].number);
    EXPECT_EQ(profile.amountOfCoins(), coins + list->updateRewards[0].number);
    EXPECT_FALSE(open(NewUpdatePopupNew::kName));
    stepSeconds(0.3f);
    popup = push<NewUpdatePopupNew>(NewUpdatePopupNew::kName);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->updateReward1.number, list->updateRewards[0].number);
    EXPECT_EQ(popup->updateReward2.number, list->updateRewards[1].number);
}

// Three stars play three fifths of the clip and keep the description hidden; four
// stars show it. The submit button appears once the stars have filled, and closes.
TEST_F(SmallPopupsTest, RatingFillsTheStarsUpToTheOneTapped) {
    // The share is the star's number over five, so star3 gives 3 / 5 = 0.6; a name that is no star
    // gives 0.
    EXPECT_FLOAT_EQ(RatingPopupNew::ShareOfClip("star3"), 0.6f);
    EXPECT_FLOAT_EQ(RatingPopupNew::ShareOfClip("star5"), 1.0f);
    EXPECT_FLOAT_EQ(RatingPopupNew::ShareOfClip("moon"), 0.0f);
    auto* popup = push<RatingPopupNew>(RatingPopupNew::kName);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->stars[2] && popup->SubmitButton && popup->descripeLbl);
    EXPECT_FALSE(popup->SubmitButton->activeSelf());
    // Takes an index from 0 and reads the horizontal scale of the star's first child, which runs
    // from about 0 when empty to about 1 when full.
    auto lit = [&](int star) {
        return popup->stars[static_cast<std::size_t>(star)]->child(0)->transform().localScale().x;
    };
    stepSeconds(0.1f);
    EXPECT_LT(lit(0), 0.1f) << "frozen at the start";
    click(popup->stars[2].get());
    stepSeconds(0.3f);
    EXPECT_TRUE(popup->isInAni);
    // The fill for three stars is still running, so this tap on the fifth must change nothing; the
    // scales read after the fill prove it.
    click(popup->stars[4].get());
    stepSeconds(0.4f);
    EXPECT_FALSE(popup->isInAni);
    EXPECT_TRUE(popup->SubmitButton->activeSelf());
    EXPECT_FALSE(popup->descripeLbl->gameObject().activeSelf()) << "a low rating";
    EXPECT_NEAR(lit(2), 1.0f, 0.1f);
    EXPECT_LT(lit(4), 0.1f) << "the tap during the fill was ignored";
    click(popup->stars[3].get());
    stepSeconds(0.9f);
    EXPECT_TRUE(popup->descripeLbl->gameObject().activeSelf());
    click(popup->SubmitButton.get());
    EXPECT_FALSE(open(RatingPopupNew::kName));
}

} // namespace
