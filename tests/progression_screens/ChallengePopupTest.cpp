/*
 * Drives the challenge popup through its views: the ladder of levels, the won panel, and the panel
 * that serves both a failure and the wait after it. Tests move the ladder model by beginning it,
 * reporting results or setting its level, then open the popup, which chooses its view from that
 * state. A finished ladder keeps its last result until it is settled, and from then on the wait
 * counts down. Most effects are animated or delayed, so scene time is stepped before they are
 * checked, while the wait itself runs on a separately advanced clock.
 */
#include "game/progression/ChallengePopup.h"

#include "engine/core/Log.h"
#include "game/core/PlayerInfoNew.h"
#include "game/progression/ChallengeFailOrCoolDown.h"
#include "game/progression/ChallengeHeadManager.h"
#include "game/progression/ChallengeLevel.h"
#include "game/progression/ChallengeSuccess.h"
#include "game/progression/UIChallengeBtnHelper.h"
#include "game/progression/UIChallengeLabelRef.h"
#include "progression_screens/ProgressScreenFixture.h"

namespace {

class ChallengePopupTest : public ProgressScreenFixture {
protected:
    // The popup is pushed by type but fetched from the cache by name. Opening again returns the
    // same object, which is why tests keep using their first reference after a close.
    ChallengePopup& open() {
        UIScreenExtend::UIScreenTool::Instance().PushPopup(UIScreenType::ChallengePopup);
        auto* popup = dynamic_cast<ChallengePopup*>(controller->GetScreenFromCache(ChallengePopup::kName));
        EXPECT_NE(popup, nullptr) << "the shipped template loads";
        return *popup;
    }
    // A ladder played to its end: won passes every level, else the first run falls short.
    void finish(bool won) {
        ladder().BeginChallenge();
        const int levels = ladder().MaxLevel();
        // A report of exactly the target passes a level, while 0 ends the ladder at once and
        // IsBegin() stops the loop. The bound on the levels keeps the loop finite if the ladder
        // did not end.
        for (int lv = 1; lv <= levels && ladder().IsBegin(); ++lv) {
            ladder().ReportPlayerGrades(won ? ladder().CurLevelObj()->LevelTargetValue : 0);
        }
        ASSERT_TRUE(ladder().HasLastResult());
    }
};

TEST_F(ChallengePopupTest, TheShippedLadderIsBuiltFromItsLevelFileAndItsCoolDownFitsInADay) {
    auto& popup = open();
    stepSeconds(0.1f);
    EXPECT_EQ(popup.maxLvCount, 6);
    ASSERT_EQ(popup.lstChallengeLv.size(), 6u);
    EXPECT_EQ(popup.lstChallengeLv[1]->lvNameLabel->text(), "Lv.2");
    EXPECT_EQ(popup.lstChallengeLv[0]->lvTargetLabel->text(), "500M");
    EXPECT_FALSE(popup.posContent) << "the places are dropped once the items stand on them";
    EXPECT_EQ(popup.rewardCoinNumLabel->text(), "3000");
    EXPECT_EQ(popup.levelLabel->text(), "0/6");
    EXPECT_EQ(popup.playerNumLabel->text(), "1000/1000");
    EXPECT_EQ(popup.LabelRef->m_Title->text(), "Challenge");
    // The menu's clock has hours, minutes and seconds only.
    EXPECT_LT(ladder().Levels().CoolDownSecond, DataModel::ChallengeActivityModel::kMaxShownCoolDownSecond);
}

TEST_F(ChallengePopupTest, PlayBeginsTheLadderAndLevelFourShowsThePassedLevels) {
    auto& popup = open();
    // Play both begins the ladder and closes the popup, yet the marker below has moved: the popup
    // still listens while it is closed.
    popup.OnClickPlay();
    EXPECT_EQ(ladder().CurLevel(), 1);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    EXPECT_EQ(popup.cacheLv, 1) << "the begin event moved the marker to level 1";

    // Jumps straight to level 4 without playing the runs before it.
    ladder().CurLevel(4);
    open();
    // Gives the player's head time to finish its move before positions are compared.
    stepSeconds(1);
    const auto& items = popup.lstChallengeLv;
    // Items count from 0 and levels from 1, so at level 4 items 0 to 2 are passed, item 3 is the
    // current level and item 4 is still ahead.
    for (int i : {0, 1}) {
        EXPECT_EQ(items[i]->BottomBg->spriteName(), "chal_levelBottom1") << i;
        EXPECT_TRUE(items[i]->lvTargetLabel->gameObject().activeSelf()) << i;
        EXPECT_EQ(items[i]->lvTargetLabel->gradientBottom(), ChallengeLevel::kTargetGray);
    }
    EXPECT_EQ(items[2]->BottomBg->spriteName(), "chal_levelBottom1");
    // The head comes to rest beside this item, the last one passed, and its target text is hidden,
    // unlike that of the two before it.
    EXPECT_FALSE(items[2]->lvTargetLabel->gameObject().activeSelf());
    EXPECT_EQ(items[3]->lvTargetLabel->gradientBottom(), ChallengeLevel::kTargetYellow);
    EXPECT_EQ(items[4]->lvTargetLabel->gradientBottom(), ChallengeLevel::kTargetCyan);
    EXPECT_EQ(popup.levelLabel->text(), "4/6");
    EXPECT_EQ(popup.playerNumLabel->text(), "400/1000");
    // The player's head ends beside item 2, which it reached from item 1.
    const glm::vec3 head = popup.headMgr->moveObj->transform().position();
    const glm::vec3 expected = items[2]->transform().position() + popup.headOffset;
    EXPECT_NEAR(head.x, expected.x, 0.5f);
    EXPECT_NEAR(head.y, expected.y, 0.5f);
}

TEST_F(ChallengePopupTest, AMeltingHeadFliesOnACurveSpinningOnceThenDissolves) {
    auto& popup = open();
    ChallengeMeltHead& head = *popup.headMgr->lstMeltHead.front();
    head.Show();
    // The side -1 sends the head to the left, hence the negative x of the end point.
    head.StartMeltToSide(0.6f, -1);
    EXPECT_FLOAT_EQ(head.endPoint.x, -120.0f);
    EXPECT_FLOAT_EQ(head.endPoint.y, 160.0f);
    const glm::vec3 start = head.oriLocalPos;
    stepSeconds(0.5f);
    // The flight takes one second, so after half a second u is 0.5. The curve is a quadratic
    // Bézier whose start, control and end points then weigh 0.25, 0.5 and 0.25.
    const float u = 0.5f;
    const glm::vec3 mid = u * u * start + 2 * u * u * head.controlPoint + u * u * head.endPoint;
    // The margins allow for the clock moving in whole frames, which need not land exactly on the
    // half.
    EXPECT_NEAR(head.transform().localPosition().x, mid.x, 4.0f);
    EXPECT_NEAR(head.transform().localPosition().y, mid.y, 4.0f);
    EXPECT_NEAR(head.transform().localEulerAngles().z, 180.0f, 8.0f) << "half way round";
    EXPECT_FLOAT_EQ(head.CutOff(), 0.0f) << "it only dissolves once it has landed";
    // Now 1.5 seconds in: the flight ended after the first, and half of the one-second dissolve
    // has passed, hence a cut-off near 0.5.
    stepSeconds(1.0f);
    EXPECT_NEAR(head.transform().localPosition().x, head.endPoint.x, 0.01f);
    EXPECT_NEAR(head.CutOff(), 0.5f, 0.05f);
    // This passes the two-second mark, where flight and dissolve are both complete.
    stepSeconds(0.6f);
    EXPECT_FALSE(head.IsMelting());
    EXPECT_FALSE(head.headTexture->enabled()) << "hidden once dissolved";
    EXPECT_FLOAT_EQ(head.CutOff(), 1.0f);
}

TEST_F(ChallengePopupTest, AWonLadderPaysOnceWhenItsPanelIsClosed) {
    finish(true);
    // Taken after the win but before the popup opens, so the sums below measure what the panel
    // alone pays.
    const int coins = PlayerInfoNew::Instance().amountOfCoins();
    const int keys = PlayerInfoNew::Instance().amountOfKeys();
    auto& popup = open();
    EXPECT_TRUE(popup.success->IsShown());
    EXPECT_EQ(popup.success->coinLabel->text(), "+3000");
    EXPECT_EQ(popup.success->keyLabel->text(), "+5");
    EXPECT_FLOAT_EQ(popup.main->alpha(), 0.0f);
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coins) << "nothing is paid before the tap";
    stepSeconds(1);
    EXPECT_TRUE(popup.success->starParticle->activeSelf());

    // Two taps in a row must pay once; the second comes while the panel is already fading.
    popup.success->closeBtn->onClick();
    popup.success->closeBtn->onClick();
    EXPECT_FALSE(popup.OnMainKey())
        << "Return on the fading panel does nothing, the ladder's play button included";
    // Lets the fade finish and the popup close, after which the reward is in the account and the
    // result is settled.
    stepSeconds(1);
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coins + 3000);
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfKeys(), keys + 5);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    EXPECT_FALSE(ladder().HasLastResult());

    // With the result settled, the same popup now shows the wait, and showing it must not pay a
    // second time.
    open();
    stepSeconds(1);
    EXPECT_FALSE(popup.success->IsShown());
    EXPECT_TRUE(popup.failOrCoolDown->IsShown()) << "the wait before the next ladder";
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), coins + 3000);
}

TEST_F(ChallengePopupTest, AFailureIsAcknowledgedThenTheWaitEndsWithAVideoOrTheClock) {
    finish(false);
    auto& popup = open();
    // One panel has two uses, told apart by isShowCoolDown: false acknowledges the failure, true
    // shows the wait. The reference stays good through the openings below.
    ChallengeFailOrCoolDown& panel = *popup.failOrCoolDown;
    EXPECT_TRUE(panel.IsShown());
    EXPECT_FALSE(panel.isShowCoolDown);
    EXPECT_FALSE(panel.LabelRef->m_NoThankTitle->gameObject().activeSelf());
    EXPECT_EQ(panel.LabelRef->m_FailOrCoolDownBtn->text(), "OK");
    // While the panel reports a failure its centre button merely acknowledges it, which settles
    // the result and closes the popup.
    panel.CenterBtn->onClick();
    stepSeconds(1);
    EXPECT_FALSE(ladder().HasLastResult());
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    EXPECT_EQ(PlayerInfoNew::Instance().amountOfCoins(), 0);

    open();
    EXPECT_TRUE(panel.isShowCoolDown);
    EXPECT_TRUE(panel.LabelRef->m_NoThankTitle->gameObject().activeSelf());
    {
        // No video can play on the desktop: the wait stays, the player is told.
        engine::LogCapture quiet;
        // The same button now asks for a video instead.
        panel.CenterBtn->onClick();
    }
    EXPECT_TRUE(ladder().IsInCoolDown());
    controller->CloseAllPopups();
    stepSeconds(1);

    open();
    ASSERT_TRUE(panel.isShowCoolDown);
    panel.OnVideoWatched(); // what the video's success runs
    EXPECT_FALSE(ladder().IsInCoolDown());
    stepSeconds(1);
    // Ending the wait this way brings the popup back by itself, on a fresh ladder with the marker
    // at 0.
    ASSERT_EQ(controller->GetCurrentPopupName(), ChallengePopup::kName) << "open again";
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FLOAT_EQ(popup.main->alpha(), 1.0f);
    EXPECT_EQ(popup.cacheLv, 0);

    // A new wait that runs out by itself closes its view within one check.
    ladder().BeginChallenge();
    // A result of 0 fails the first level, and settling directly skips the acknowledgement, so the
    // next opening goes straight to the wait.
    ladder().ReportPlayerGrades(0);
    ladder().SettlePreviousChallenge();
    controller->CloseAllPopups();
    stepSeconds(1);
    open();
    ASSERT_TRUE(panel.IsShown());
    // One second past the end of the wait. The panel looks at the clock at intervals, so scene
    // time has to cover one interval plus a margin before it closes.
    advanceClock(ladder().Levels().CoolDownSecond + 1);
    stepSeconds(ChallengeFailOrCoolDown::kWatchSeconds + 0.5f);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

TEST_F(ChallengePopupTest, TheMenuButtonOpensThePopupAndCountsTheWaitDown) {
    // The button is created before the ladder is played, so its label must appear through the
    // settling event and not through its own start.
    auto* made = engine.instantiate("prefabs/DynamicLoad/Challenge/ChallengeBtn", root);
    ASSERT_NE(made, nullptr);
    auto& helper = *made->getComponent<UIChallengeBtnHelper>();
    EXPECT_FALSE(helper.timeLabel->gameObject().activeSelf());
    finish(false);
    ladder().SettlePreviousChallenge();
    EXPECT_TRUE(helper.timeLabel->gameObject().activeSelf()) << "settling shows the wait";
    EXPECT_FLOAT_EQ(helper.mainIcon->transform().localPosition().y, UIChallengeBtnHelper::kIconRaise);
    EXPECT_EQ(helper.timeLabel->text(), "04:00:00");
    // 04:00:00 less 61 seconds is 03:58:59. The clock and the scene time are separate: the step of
    // 1.1 seconds just lets the label refresh and takes nothing off the wait.
    advanceClock(61);
    stepSeconds(1.1f);
    EXPECT_EQ(helper.timeLabel->text(), "03:58:59");
    // Another four hours go past the remaining time, so the clock disappears and the icon drops
    // back from its raised place.
    advanceClock(4 * 3600);
    stepSeconds(1.1f);
    EXPECT_FALSE(helper.clock->activeSelf());
    EXPECT_FLOAT_EQ(helper.mainIcon->transform().localPosition().y, 0.0f);
    helper.button->onClick();
    EXPECT_EQ(controller->GetCurrentPopupName(), ChallengePopup::kName);
}

TEST_F(ChallengePopupTest, TheMainMenuOpensItOnceAfterAChallengeRun) {
    EXPECT_FALSE(ChallengePopup::DueAfterRun());
    ladder().BackFromGameOver(true);
    // Asking uses up the mark, so the second call is false and the main menu opens the popup once
    // per run.
    EXPECT_TRUE(ChallengePopup::DueAfterRun());
    EXPECT_FALSE(ChallengePopup::DueAfterRun());
}

TEST_F(ChallengePopupTest, ADestroyedPopupLeavesNoListenerOnTheLadder) {
    auto& popup = open();
    controller->CloseAllPopups();
    stepSeconds(1);
    engine.destroy(popup.gameObject());
    // Stepping gives the engine a frame in which to carry out the destruction before the ladder
    // sends its next event.
    stepSeconds(0.1f);
    ladder().BeginChallenge(); // would reach the destroyed popup
    EXPECT_EQ(ladder().CurLevel(), 1);
}

struct Look {
    int width, height;
};

class ChallengePopupLookTest : public ChallengePopupTest, public ::testing::WithParamInterface<Look> {};

TEST_P(ChallengePopupLookTest, EachViewIsDrawn) {
    // Without an off-screen GL context nothing can be drawn, so the test is skipped.
    if (!drawAt(GetParam().width, GetParam().height)) {
        GTEST_SKIP() << "no off-screen GL context";
    }
    ladder().BeginChallenge();
    ladder().ReportPlayerGrades(600);
    ladder().ReportPlayerGrades(400);
    open();
    stepSeconds(2);
    auto ladderShot = shot("ChallengePopup_ladder");
    ASSERT_NE(ladderShot, nullptr);
    // The cream plate of the play button's panel sits at the centre.
    const engine::Color centre = ladderShot->getPixel(GetParam().width / 2, GetParam().height / 2);
    EXPECT_GT(centre.r + centre.g + centre.b, 1.2f);
    controller->CloseAllPopups();
    stepSeconds(1);

    // Level 6 is the last of the shipped ladder, and a result this large passes it, so the next
    // opening shows the win.
    ladder().CurLevel(6);
    ladder().ReportPlayerGrades(100000);
    open();
    stepSeconds(1.5f);
    shot("ChallengePopup_win");
    // The main key closes the won panel as its button would. After the fade the popup opens again
    // on the wait, which is the third picture.
    controller->GetScreenFromCache(ChallengePopup::kName)->OnMainKey();
    stepSeconds(1);
    open();
    stepSeconds(1);
    shot("ChallengePopup_wait");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChallengePopupLookTest, ::testing::Values(Look{540, 960}, Look{1280, 720}),
                         [](const ::testing::TestParamInfo<Look>& look) {
                             // Names the cases by size, such as "540x960", where the default would
                             // be a bare index. Test names may hold just letters, digits and
                             // underscores, so an 'x' separates the numbers.
                             return std::to_string(look.param.width) + "x" +
                                    std::to_string(look.param.height);
                         });

} // namespace
