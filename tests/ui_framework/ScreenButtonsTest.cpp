/*
 * Checks the buttons that change screens and popups by name, and the trigger rules of the sender
 * beneath them. Button events are called directly, so no touch input is needed; the result is read
 * from the controller's popup queue, from the log, or from a recording sender. An action needs a
 * matching event, an active object and the button's send flag, and opening also needs a name.
 */
#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UIHitRect.h"
#include "engine/ui/UISprite.h"
#include "game/ui_framework/UIButtonChangeScreen.h"
#include "game/ui_framework/UIButtonSender.h"
#include "game/ui_framework/UIClickChangeScreen.h"
#include "support/StubPopups.h"

#include <gtest/gtest.h>

namespace {

class ScreenButtonsTest : public ScreenFixture {
protected:
    // Makes a new button at each call, so one test can hold several with different actions.
    UIButtonChangeScreen& changeButton(UIButtonChangeScreen::ScreenChangeType type, const std::string& name) {
        auto& object = engine.createObject("Button", root);
        auto& button = object.addComponent<UIButtonChangeScreen>();
        button.screenChangeType = type;
        button.ScreenNameToOpen = name;
        return button;
    }
};

} // namespace

TEST_F(ScreenButtonsTest, ChangeScreenButtonsOpenAndCloseByNameOnlyWhenLive) {
    using T = UIButtonChangeScreen::ScreenChangeType;
    // The popup templates must exist before a button names them, and they stay in place until the
    // test ends.
    StubPopups stubs({"P", "Q"});
    changeButton(T::PushPopup, "P").onClick();
    engine.step(kDt);
    EXPECT_EQ(controller->GetCurrentPopupName(), "P");
    changeButton(T::QueuePopup, "Q").onClick();
    EXPECT_EQ(controller->PopupQueue(), (std::vector<std::string>{"P", "Q"}));

    // Pressed or hovered buttons send nothing; a cleared useSend or a hidden button neither.
    auto& closing = changeButton(T::ClosePopup, "");
    closing.onPress(true);
    closing.onHover(true);
    EXPECT_EQ(controller->PopupQueue().size(), 2u);
    closing.useSend = false;
    closing.onClick();
    EXPECT_EQ(controller->PopupQueue().size(), 2u);
    closing.useSend = true;
    closing.gameObject().setActive(false);
    // Send is called directly here, so it is the sender itself that refuses to act for an inactive
    // object.
    closing.Send();
    EXPECT_EQ(controller->PopupQueue().size(), 2u);
    closing.gameObject().setActive(true);
    // The capture covers both clicks below: closing must log nothing about an empty name, while
    // pushing a screen without one must.
    engine::LogCapture log;
    closing.onClick();
    // The close takes the head, P, and Q moves up.
    EXPECT_EQ(controller->PopupQueue(), (std::vector<std::string>{"Q"}));
    EXPECT_FALSE(log.contains("empty Change Screen message")) << "closing needs no name";
    changeButton(T::PushScreen, "").onClick();
    EXPECT_TRUE(log.contains("Button tried to send an empty Change Screen message"));
}

TEST_F(ScreenButtonsTest, AClickButtonWithoutARectangleGetsOneOverItsWidget) {
    auto& object = engine.createObject("Shop", root);
    auto& sprite = object.addComponent<engine::UISprite>();
    sprite.setWidth(200);
    sprite.setHeight(80);
    object.addComponent<UIClickChangeScreen>().ScreenNameToOpen = "A";
    // The rectangle is added when the component starts, so a frame has to pass. It takes the
    // widget's size, 200 by 80, and its centre.
    engine.step(kDt);
    auto* hit = object.getComponent<engine::UIHitRect>();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->size, glm::vec3(200, 80, 0));
    EXPECT_EQ(hit->center, glm::vec3(0));
}

namespace {
// Overrides both forms of Send to tell them apart: the one without an argument serves clicks and
// hovers, the one with a flag serves presses.
struct CountingSender : UIButtonSender {
    void Send() override { sent.push_back("send"); }
    void Send(bool pressed) override { sent.push_back(pressed ? "down" : "up"); }
    std::vector<std::string> sent;
};
} // namespace

TEST(UIButtonSenderTest, APressButtonSendsOnPressAndOnReleaseOnly) {
    CountingSender press;
    press.trigger = UIButtonSender::Trigger::OnPress;
    press.onPress(true);
    // A click between press and release is ignored, because this sender's trigger is the press.
    press.onClick();
    press.onPress(false);
    EXPECT_EQ(press.sent, (std::vector<std::string>{"down", "up"}));
    CountingSender release;
    release.trigger = UIButtonSender::Trigger::OnRelease;
    release.onPress(true);
    release.onPress(false);
    // A release is reported through the press trigger with a false flag; the release trigger
    // itself sends nothing from these calls.
    EXPECT_TRUE(release.sent.empty());
    CountingSender hover;
    hover.trigger = UIButtonSender::Trigger::OnMouseOut;
    hover.onHover(true);
    hover.onHover(false);
    // Entering and leaving together give one plain send, not two.
    EXPECT_EQ(hover.sent, std::vector<std::string>{"send"});
}
