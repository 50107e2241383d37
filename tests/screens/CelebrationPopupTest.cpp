// The celebration popup through its shipped template: pending rewards shown one after
// another, each paid when its celebration reaches the payout and gone from the profile.
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "game/core/CharacterThemesNew.h"
#include "game/core/CharactersNew.h"
#include "game/core/HelmetsNew.h"
#include "game/core/Strings.h"
#include "game/progression/RewardManagerNew.h"
#include "game/screens/CelebrationPopupLabelTemplateNew.h"
#include "game/screens/CelebrationPopupNew.h"
#include "support/OffscreenLook.h"
#include "ui_framework/ScreenFixture.h"

#include <functional>

namespace {

class CelebrationPopupTest : public ScreenFixture {
protected:
    // The tables are loaded first because the tests look up character names and prices in them.
    // The reward manager keeps static state, so it is reset both before and after a test.
    CelebrationPopupTest() {
        CharactersNew::LoadFile();
        CharacterThemesNew::LoadFile();
        HelmetsNew::Load();
        RewardManagerNew::Reset();
    }
    ~CelebrationPopupTest() override { RewardManagerNew::Reset(); }

    PlayerInfoNew& profile() { return PlayerInfoNew::Instance(); }

    // Null until the popup has been loaded. The cache keeps it after closing, so tests can still
    // look at a popup that is no longer shown.
    CelebrationPopupNew* popup() {
        return dynamic_cast<CelebrationPopupNew*>(controller->GetScreenFromCache(CelebrationPopupNew::kName));
    }
    bool popupShown() { return controller->GetCurrentPopupName() == CelebrationPopupNew::kName; }

    // Steps frames until the condition holds; false after `seconds` of game time without it.
    bool stepUntil(const std::function<bool()>& done, float seconds = 20) {
        // The condition is tested before every step, so one that already holds costs no frame. The
        // call after the loop catches a condition met by the very last step.
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) {
            engine.step(kDt);
        }
        return done();
    }
    bool waitForTap() {
        return stepUntil([&] { return popup() && popup()->IsWaitingForInput(); });
    }

    std::string bigText() {
        auto* label = popup() ? popup()->CurrentLabel() : nullptr;
        // The placeholder text makes a missing label show up as a readable mismatch instead of a
        // null access.
        return label && label->bigLabel ? label->bigLabel->text() : "<no label>";
    }

    static CelebrationRewardNew chest(CelebrationRewardOriginNew origin, CelebrationRewardTypeNew type,
                                      int amount) {
        CelebrationRewardNew reward;
        reward.CelebrationRewardOriginNew = origin;
        reward.rewardType = type;
        reward.amount = amount;
        return reward;
    }
    // Rewards go to the manager before the controller is told to queue the chest, since the popup
    // reads them from there when it appears. The flag lets one popup run through all of them, and
    // the frame at the end brings it up.
    void queueChests(std::vector<CelebrationRewardNew> rewards) {
        for (auto& reward : rewards) {
            RewardManagerNew::AddChestToUnlock(reward, false);
        }
        RewardManagerNew::canShowMultipleQueuedCelebrations = true;
        controller->QueueChest();
        engine.step(kDt);
    }
};

TEST_F(CelebrationPopupTest, ABoughtCharacterIsCelebratedAtOnceAndLeavesTheQueueBeforeTheTap) {
    controller->ShowUnlockAnimationForCharacter(CharactersNew::CharacterType::FrogMan, 0);
    // The popup is up without a single frame having been stepped, unlike the chests, which go
    // through the queue.
    ASSERT_TRUE(popupShown());
    ASSERT_EQ(profile().pendingRewards().size(), 1u);

    ASSERT_TRUE(waitForTap());
    // The name comes from the table, so the test follows a change of the shipped wording.
    const std::string name =
        Strings::Get(CharactersNew::characterData.at(CharactersNew::CharacterType::FrogMan).name);
    EXPECT_EQ(bigText(), name + " unlocked!");
    EXPECT_EQ(popup()->CurrentLabel()->transform().localPosition(), popup()->_labelPositionUnlock);
    ASSERT_NE(popup()->TapHintLabel(), nullptr);
    EXPECT_EQ(popup()->TapHintLabel()->text(), Strings::Get(LanguageKey::CELEBRATION_POPUP_CONTINUE));
    EXPECT_TRUE(profile().pendingRewards().empty()) << "paid at the payout step, before the tap";
    EXPECT_EQ(popup()->Box(0), nullptr) << "an unlock has no box to open";

    // Once the popup waits for input, the back key dismisses it just as a tap would.
    EXPECT_TRUE(popup()->OnBackKey());
    ASSERT_TRUE(stepUntil([&] { return !popupShown(); }, 2));
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

TEST_F(CelebrationPopupTest, TwoChestsAreOpenedOneAfterTheOtherAndEachPaysItsPrize) {
    // Balances are noted first and compared as differences, so the test does not depend on what a
    // fresh profile holds.
    const int coins = profile().amountOfCoins();
    const int keys = profile().amountOfKeys();
    // The coin amount is large so that its count-up outlasts the payout and its text needs
    // thousands separators. The second chest holds a single key to get the singular wording.
    queueChests({chest(CelebrationRewardOriginNew::ChestNew, CelebrationRewardTypeNew::coins, 1234567),
                 chest(CelebrationRewardOriginNew::ChestMini, CelebrationRewardTypeNew::keys, 1)});
    ASSERT_TRUE(popupShown());
    CelebrationPopupNew& shown = *popup();
    ASSERT_EQ(shown.RewardsToUnlock().size(), 2u);
    ASSERT_NE(shown.Box(0), nullptr);
    ASSERT_NE(shown.Box(1), nullptr);
    EXPECT_FALSE(shown.Slot(1)->activeSelf()) << "only the front box is in view";
    EXPECT_EQ(shown.TapHintLabel()->text(), Strings::Get(LanguageKey::CELEBRATION_POPUP_OPEN));
    EXPECT_TRUE(shown.AnotherReward());

    // Nothing opens by itself.
    stepSeconds(3);
    EXPECT_FALSE(shown.IsWaitingForInput());
    EXPECT_EQ(profile().pendingRewards().size(), 2u);

    // Four presses drive this test: open the first box, leave its reward, open the second box, and
    // leave that one, which closes the popup.
    EXPECT_TRUE(shown.OnMainKey());
    ASSERT_TRUE(waitForTap());
    // A large amount is still counting when the hint comes; the coins are banked already.
    EXPECT_EQ(profile().amountOfCoins(), coins + 1234567);
    stepSeconds(1.5f);
    EXPECT_EQ(bigText(), "1,234,567 Coins");
    // Checked again after the count-up has ended, to show that the animation itself adds nothing
    // to the balance.
    EXPECT_EQ(profile().amountOfCoins(), coins + 1234567);
    // Paying removes the front reward and leaves the keys as the one still pending.
    ASSERT_EQ(profile().pendingRewards().size(), 1u);
    EXPECT_EQ(profile().pendingRewards().front().rewardType, CelebrationRewardTypeNew::keys);

    EXPECT_TRUE(shown.OnMainKey());
    // Moving on takes some frames, so this waits for both the new index and its box.
    ASSERT_TRUE(stepUntil([&] { return shown.CurrentReward() == 1 && shown.Box(1); }, 2));
    EXPECT_FALSE(shown.AnotherReward()) << "the last reward is on";
    stepSeconds(0.5f);
    EXPECT_FALSE(shown.IsWaitingForInput()) << "the second box waits to be opened";
    EXPECT_TRUE(shown.OnMainKey());
    ASSERT_TRUE(waitForTap());
    EXPECT_EQ(bigText(), "1 Gem");
    EXPECT_EQ(profile().amountOfKeys(), keys + 1);
    EXPECT_TRUE(profile().pendingRewards().empty());

    EXPECT_TRUE(shown.OnMainKey());
    ASSERT_TRUE(stepUntil([&] { return !popupShown(); }, 2));
    // The flag set by queueChests is cleared by the time the popup has closed, so it does not
    // carry over to the next celebration.
    EXPECT_FALSE(RewardManagerNew::canShowMultipleQueuedCelebrations);
}

TEST_F(CelebrationPopupTest, TheBackKeyFastForwardsARevealAndHidingGivesTheOldTimeScaleBack) {
    // An unusual scale is set before the popup opens, so that restoring the old value can be told
    // apart from merely setting 1.
    engine::Time::setTimeScale(0.5f);
    CelebrationRewardNew boosters =
        chest(CelebrationRewardOriginNew::SuperChest, CelebrationRewardTypeNew::powerup, 2);
    // A powerup reward also needs to say which powerup it holds; the amount of 2 is then added to
    // that one's count.
    boosters.powerupType = PropTypeNew::scorebooster;
    const int held = profile().GetUpgradeAmount(PropTypeNew::scorebooster);
    queueChests({boosters});
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    popup()->OnBackKey(); // opens the box
    // A short wait lets the reveal start, because the same key means something else while the box
    // is closed.
    stepSeconds(0.2f);
    popup()->OnBackKey(); // fast-forwards the reveal
    EXPECT_EQ(engine::Time::timeScale(), CelebrationPopupNew::kFastForward);
    ASSERT_TRUE(waitForTap());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the continue hint plays at normal speed";
    EXPECT_EQ(profile().GetUpgradeAmount(PropTypeNew::scorebooster), held + 2);
    popup()->OnBackKey();
    ASSERT_TRUE(stepUntil([&] { return !popupShown(); }, 2));
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(CelebrationPopupTest, AnUnlockCutShortIsCelebratedAgainAndLeavesNothingBehind) {
    controller->ShowUnlockAnimationForCharacter(CharactersNew::CharacterType::FrogMan, 0);
    // This is long enough for the picture to appear but too short to reach the payout.
    stepSeconds(0.2f);
    ASSERT_NE(popup()->unlockIcon, nullptr);
    EXPECT_TRUE(popup()->unlockIcon->activeSelf());
    // Closes the popup from outside, without the key press that normally ends a celebration.
    controller->ClosePopup();
    engine.step(kDt);
    ASSERT_FALSE(popupShown());
    ASSERT_EQ(profile().pendingRewards().size(), 1u) << "not paid, so still pending";
    // Clears the unlock from the queue so that the next popup holds the chest alone.
    RewardManagerNew::PayoutNonChestRewards();
    ASSERT_TRUE(profile().pendingRewards().empty());

    queueChests({chest(CelebrationRewardOriginNew::ChestNew, CelebrationRewardTypeNew::coins, 10)});
    ASSERT_TRUE(popupShown());
    // The popup object is reused from the cache, so whatever the interrupted unlock left switched
    // on would show up here.
    EXPECT_FALSE(popup()->unlockIcon->activeSelf()) << "the last unlock's picture is gone";
    EXPECT_EQ(popup()->CurrentLabel(), nullptr);
}

TEST_F(CelebrationPopupTest, ShownWithNothingPendingItClosesAtOnce) {
    // Pushed by name, past the reward queue, so the popup starts with nothing to show.
    controller->PushPopup(CelebrationPopupNew::kName);
    engine.step(kDt);
    EXPECT_FALSE(popupShown());
    ASSERT_NE(popup(), nullptr);
    // No slot is built when there is no reward.
    EXPECT_EQ(popup()->Slot(0), nullptr);
}

TEST_F(CelebrationPopupTest, TheRewardLabelTexts) {
    // The label is wired by hand from bare objects, so its texts can be checked without the
    // template. Both references must be set before the Setup calls write to them.
    auto& label = engine.createObject("Label").addComponent<CelebrationPopupLabelTemplateNew>();
    auto& big = engine.createObject("Big", &label.gameObject()).addComponent<engine::UILabel>();
    auto& sub = engine.createObject("Sub", &label.gameObject()).addComponent<engine::UILabel>();
    label.bigLabel = engine::Ref<engine::UILabel>(&big);
    label.subLabel = engine::Ref<engine::UILabel>(&sub);
    label.SetupKeys(1);
    EXPECT_EQ(big.text(), "1 Gem");
    label.SetupKeys(2);
    EXPECT_EQ(big.text(), "2 Gems");
    label.UpdateCoins(0);
    EXPECT_EQ(big.text(), "0 Coins");
    // Alpha is clamped to the range 0 to 1, as the values on either side of it show.
    label.Alpha(1.5f);
    EXPECT_EQ(label.Alpha(), 1.0f);
    label.Alpha(-0.2f);
    EXPECT_EQ(label.Alpha(), 0.0f);

    // Tokens: the reward's own amount counts toward the price before it is paid.
    const auto frog = CharactersNew::CharacterType::FrogMan;
    const auto& row = CharactersNew::characterData.at(frog);
    // The second case offers one token fewer than is missing, which has to remain a positive
    // amount.
    ASSERT_GT(row.Price, 1);
    const std::string name = Strings::Get(row.name);
    // With a price of 50 and none collected, a reward of 50 completes the set, while 49 leaves 1
    // more to collect.
    label.SetupSymbol(frog, row.Price - profile().GetCollectedSymbols(frog));
    EXPECT_EQ(sub.text(), name.empty() ? sub.text() : "You unlocked " + name + "!");
    label.SetupSymbol(frog, row.Price - profile().GetCollectedSymbols(frog) - 1);
    EXPECT_EQ(sub.text(), "Collect 1 more to unlock " + name);
}

struct Look {
    int width;
    int height;
};

// Inherits the reward helpers and adds a window size as the parameter.
class CelebrationLookTest : public CelebrationPopupTest, public ::testing::WithParamInterface<Look> {};

TEST_P(CelebrationLookTest, TheOpenedChestAndTheUnlockAreDrawnOverADimmedGame) {
    const Look look = GetParam();
    // The plain background has a green value of 0.45, so a corner pixel below 0.3 shows that
    // something dark lies over it.
    test_support::OffscreenLook screen(engine, look.width, look.height, engine::Color(0.2f, 0.45f, 0.3f));
    ASSERT_NE(screen.render(), nullptr) << screen.error();
    const std::string size = std::to_string(look.width) + "x" + std::to_string(look.height);

    queueChests({chest(CelebrationRewardOriginNew::ChestNew, CelebrationRewardTypeNew::coins, 2500)});
    stepSeconds(0.5f);
    auto closed = screen.shot("CelebrationPopup_chest");
    ASSERT_NE(closed, nullptr);
    EXPECT_LT(closed->getPixel(2, 2).g, 0.3f) << "the game behind is dimmed";
    popup()->OnMainKey();
    // Stops in the middle of the reveal, before the popup waits for input, to get a picture of the
    // animation.
    stepSeconds(2.3f);
    ASSERT_NE(screen.shot("CelebrationPopup_reveal"), nullptr);
    ASSERT_TRUE(waitForTap());
    stepSeconds(0.6f);
    auto opened = screen.shot("CelebrationPopup_coins");
    ASSERT_NE(opened, nullptr);
    // The gold ribbon of the reward label.
    const engine::Color ribbon = screen.at(*opened, 0, popup()->_labelPosition.y - 20);
    EXPECT_GT(ribbon.r, 0.6f) << size;
    // The unlock uses the same popup, so the chest has to be dismissed and closed first.
    popup()->OnMainKey();
    ASSERT_TRUE(stepUntil([&] { return !popupShown(); }, 2));

    controller->ShowUnlockAnimationForCharacter(CharactersNew::CharacterType::MissCup, 0);
    ASSERT_TRUE(waitForTap());
    stepSeconds(0.6f);
    ASSERT_NE(screen.shot("CelebrationPopup_unlock"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CelebrationLookTest, ::testing::Values(Look{540, 960}, Look{1280, 720}),
                         [](const ::testing::TestParamInfo<Look>& look) {
                             // Names the cases by size, such as 540x960. GoogleTest accepts
                             // letters, digits and underscores here, so the separator must be one
                             // of these.
                             return std::to_string(look.param.width) + "x" +
                                    std::to_string(look.param.height);
                         });

} // namespace
