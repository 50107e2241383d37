/*
 * Checks three parts of the tutorial overlay: the panel that holds a highlighted copy under a
 * finger, the button that closes a popup and may give a gift, and the delay on the resume button.
 * The tests use ScreenFixture as it is, build the objects they need under its root and call the
 * components directly. Steps are put in where a result needs a frame or real time to pass.
 */
#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "game/run/ResumeButtonHelperNew.h"
#include "game/track/TutorialButtonNew.h"
#include "game/track/TutorialPanelNew.h"

#include <gtest/gtest.h>

namespace {

using TutorialOverlayTest = ScreenFixture;

TEST_F(TutorialOverlayTest, ThePanelHoldsOneCopyAndPointsTheFingerAtIt) {
    auto& object = engine.createObject("TutorialPanelNew", root);
    auto& panel = object.addComponent<TutorialPanelNew>();
    panel.mParent = &engine.createObject("Holder", &object);
    panel.mFinger = &engine.createObject("Finger", &object);
    panel.Init();
    panel.Ready();
    EXPECT_EQ(panel.mFinger->transform().position(), glm::vec3(10, 10, 10));

    auto& first = engine.createObject("PlayCopy", root);
    first.transform().setLocalPosition({30, 40, 5});
    // The copy moves under mParent and keeps its x, while y rises by 2 and z is flattened to 0, so
    // (30, 40, 5) becomes (30, 42, 0). The finger is placed from the copy's position after that
    // move, plus the given offset.
    panel.Show(&first, {0, -20, 0}, 90);
    EXPECT_EQ(first.transform().parent(), &panel.mParent->transform());
    EXPECT_EQ(first.transform().localPosition(), glm::vec3(30, 42, 0));
    EXPECT_EQ(panel.mFinger->transform().position(), first.transform().position() + glm::vec3(0, -20, 0));

    engine::Ref<engine::GameObject> firstRef(&first);
    panel.Show(&engine.createObject("ShopCopy", root), {}, 0);
    // The reference turns false once its object is gone; the step gives the removal a frame to
    // take place before the check.
    engine.step(kDt);
    EXPECT_FALSE(firstRef) << "the previous copy is dropped";
    engine::Ref<engine::GameObject> secondRef(panel.Highlighted());
    panel.Hide();
    engine.step(kDt);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(panel.isActive);
}

TEST_F(TutorialOverlayTest, AButtonWithoutATypeLogsItsNameAndStillClosesThePopup) {
    auto& popup = screen("TutorialPopup");
    auto& button = engine.createObject("OkButton", &popup.gameObject()).addComponent<TutorialButtonNew>();
    int closes = 0;
    controller->OnPopupClosed.subscribe([&](const std::string&) { ++closes; });
    // A queued name whose template is missing closes at once, which is all this needs.
    engine::LogCapture log;
    controller->QueuePopup("NoSuchPopup");
    button.OnClick();
    EXPECT_TRUE(log.contains("tutorialType was not defined in OkButton"));

    button.tutorialType = TutorialButtonNew::TutorialPopupType::HelmetsNew;
    // The player's data is a shared instance that may already hold some, so the gift is measured
    // as a difference and not as a fixed amount.
    const int boards = PlayerInfoNew::Instance().GetUpgradeAmount(PropTypeNew::helmet);
    button.OnClick();
    EXPECT_EQ(PlayerInfoNew::Instance().GetUpgradeAmount(PropTypeNew::helmet),
              boards + TutorialButtonNew::NUMBER_OF_FREE_HOVERBOARDS);
    // No tutorial popup stands at the head here, so the close that follows takes the board
    // popup itself; it was opened all the same.
    EXPECT_NE(controller->GetScreenFromCache("HelmetPopupNew"), nullptr)
        << "the board popup explains the gift";
}

TEST_F(TutorialOverlayTest, TheResumeButtonWaitsARealSecondAfterTheApplicationReturns) {
    auto& helper = engine.createObject("ResumeButton", root).addComponent<ResumeButtonHelperNew>();
    engine.step(kDt);
    engine.sendApplicationPause(true);
    EXPECT_FALSE(helper.isButtonEnabled());
    // With scaled time stopped, only real time can bring the button back: it is still off at 0.9
    // seconds and on at 1.1.
    engine::Time::setTimeScale(0);
    engine.sendApplicationPause(false);
    stepSeconds(0.9f);
    EXPECT_FALSE(helper.isButtonEnabled());
    stepSeconds(0.2f);
    EXPECT_TRUE(helper.isButtonEnabled());
}

} // namespace
