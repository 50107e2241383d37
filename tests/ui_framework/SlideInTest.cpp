/*
 * Checks that the slide-in controller shows notices one at a time on its banners, and that the
 * message helper turns queued texts over on a label. The fixture builds the controller, two
 * banners and the label and wires them together by pointer; each test then feeds texts in and
 * moves time on with stepSeconds. Waiting notices sit in queueSliderIn, while slideInActive tells
 * whether one is still on show.
 */
#include "ScreenFixture.h"
#include "engine/ui/UILabel.h"
#include "game/ui_framework/UIMessageHelperNew.h"
#include "game/ui_framework/UISlideInNew.h"
#include "game/ui_framework/UISliderInControllerNew.h"

#include <gtest/gtest.h>

namespace {

using SlideIn = UISliderInControllerBase::SlideIn;
using Type = UISliderInControllerBase::SlideInType;

// The slide-in controller with an error banner, a task banner and the message label.
struct SlideInTest : ScreenFixture {
    SlideInTest() {
        auto& band = engine.createObject("SlideIns", root);
        slides = &band.addComponent<UISliderInControllerNew>();
        error = &banner<UISlideInErrorMessageNew>(band, "Error");
        error->messageLabel =
            &engine.createObject("Text", &error->gameObject()).addComponent<engine::UILabel>();
        task = &banner<UISlideInTaskHelperNew>(band, "Task");
        task->line1 = &engine.createObject("Line1", &task->gameObject()).addComponent<engine::UILabel>();
        slides->errorMessageSlide = error;
        slides->taskHelperSlide = task;
        auto& labelObject = engine.createObject("Message", root);
        label = &labelObject.addComponent<engine::UILabel>();
        message = &labelObject.addComponent<UIMessageHelperNew>();
        slides->messageHelper = message;
        stepSeconds(0.1f); // the banners are built once
    }
    template <class T> T& banner(engine::GameObject& parent, const char* name) {
        return engine.createObject(name, &parent).addComponent<T>();
    }
    std::string errorText() const { return error->messageLabel->text(); }

    UISliderInControllerNew* slides = nullptr;
    UISlideInErrorMessageNew* error = nullptr;
    UISlideInTaskHelperNew* task = nullptr;
    engine::UILabel* label = nullptr;
    UIMessageHelperNew* message = nullptr;
};

TEST_F(SlideInTest, EachNoticeTakesAboutTwoSecondsAndDuplicatesOfTheLastWaitingOneAreDropped) {
    EXPECT_FALSE(error->gameObject().activeSelf());
    slides->OnErrorMessage("one");
    EXPECT_TRUE(error->gameObject().activeSelf());
    EXPECT_EQ(errorText(), "one");
    slides->OnErrorMessage("two");
    slides->OnErrorMessage("two");
    slides->OnErrorMessage("three");
    slides->OnErrorMessage("two");
    // The notice on show is not in the queue, so "one" is not counted. The second "two" repeats
    // the last waiting text and is dropped, but the final "two" is kept because "three" is last by
    // then, which leaves two, three, two.
    ASSERT_EQ(slides->queueSliderIn.size(), 3u);
    stepSeconds(1.9f);
    EXPECT_EQ(errorText(), "one");
    // 2.1 seconds in total, just past the first change. The next checks fall at 4.1 and 6.1
    // seconds, and the last at 8.2, beyond the end of the fourth notice.
    stepSeconds(0.2f);
    EXPECT_EQ(errorText(), "two");
    stepSeconds(2.0f);
    EXPECT_EQ(errorText(), "three");
    stepSeconds(2.0f);
    EXPECT_EQ(errorText(), "two");
    stepSeconds(2.1f);
    EXPECT_FALSE(error->gameObject().activeSelf());
    EXPECT_FALSE(slides->slideInActive);
}

TEST_F(SlideInTest, ANoticeQueuedWhileStoppedWaitsUntilReleased) {
    slides->Stop(true);
    slides->OnTaskCompleted("Run 500 m");
    stepSeconds(3);
    // Three seconds is longer than a notice lasts, so one that had merely started late would be
    // visible here.
    EXPECT_FALSE(task->gameObject().activeSelf());
    slides->Stop(false);
    // No step comes between, so the waiting notice has to appear within the Stop(false) call
    // itself.
    EXPECT_TRUE(task->gameObject().activeSelf());
    EXPECT_EQ(task->line1->text(), "Run 500 m");
}

TEST_F(SlideInTest, NoticesAndFoldsCountUnscaledTimeAndTheMessageLabelShowsTextsInTurn) {
    slides->OnErrorMessage("paused");
    engine::Time::setTimeScale(0);
    // Scaled time stands still here, so the banner can end only by counting unscaled time.
    stepSeconds(2.1f);
    EXPECT_FALSE(slides->slideInActive) << "the banner ignores the pause";

    engine::Time::setTimeScale(1);
    slides->QueueMessage("first");
    slides->QueueMessage("second");
    EXPECT_EQ(label->text(), "first");
    // The unfolded scale, kept for the end: 2.8 seconds on, the second text must stand at exactly
    // this scale again.
    const glm::vec3 scale = label->transform().localScale();
    stepSeconds(2.1f);
    EXPECT_LT(label->transform().localScale().y, scale.y) << "folding";
    stepSeconds(0.7f);
    EXPECT_EQ(label->text(), "second");
    EXPECT_EQ(label->transform().localScale(), scale);

    // Hidden by a screen change, it stays hidden until the next text.
    message->DisableShowLabel();
    message->SetTemporaryHidden(false);
    EXPECT_FALSE(label->enabled());
}

} // namespace
