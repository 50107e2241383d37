#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LanguageKey.h"

#include <deque>
#include <string>
#include <vector>

class UIMessageHelperNew;
class UISlideInErrorMessageNew;
class UISlideInTaskHelperNew;
class UISlideInTaskSetHelperNew;
class UISlideInTopRunTipNew;
class UISlideInUnlockNew;

// The fields of the slide-in controller and its queued notice.
class UISliderInControllerBase : public engine::Component {
public:
    enum class SlideInType {
        TopRunTip = 0,
        Task = 1,
        TaskSet = 2,
        Achievement = 3,
        Unlock = 4,
        ErrorMessage = 5
    };
    struct SlideIn {
        SlideIn(SlideInType t) : type(t) {}
        SlideIn(SlideInType t, int value) : type(t), payloadInt(value) {}
        SlideIn(SlideInType t, std::string text) : type(t), payload(std::move(text)) {}
        SlideInType type;
        std::string payload;
        int payloadInt = 0;
    };

    void fields(engine::FieldVisitor& v) override;

    std::vector<SlideIn> queueSliderIn;
    std::deque<std::string> queueMessage;
    engine::Ref<UIMessageHelperNew> messageHelper;
    engine::Ref<UISlideInTaskHelperNew> taskHelperSlide;
    engine::Ref<UISlideInTaskSetHelperNew> taskSetHelperSlide;
    engine::Ref<UISlideInUnlockNew> unlockSlide;
    engine::Ref<UISlideInErrorMessageNew> errorMessageSlide;
    engine::Ref<UISlideInTopRunTipNew> topRunTipSlide;
    bool hasPreloadAllSlide = false;
    bool stopping = false;
    bool slideInActive = false;
    bool messageIsShowing = false;
};

// The queue of notices that slide in at the top one after another, and the queue of
// short texts for the message label.
class UISliderInControllerNew : public UISliderInControllerBase {
    ENGINE_COMPONENT(UISliderInControllerNew)

    // The first controller created; null when there is none.
    static UISliderInControllerNew* Instance();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Notices. The mission manager's completion events lead to the first three.
    void OnTaskCompleted(const std::string& message) { QueueSlideIn({SlideInType::Task, message}); }
    void OnAchievementCompleted(const std::string& message) {
        QueueSlideIn({SlideInType::Achievement, message});
    }
    void OnTaskSetCompleted() { QueueSlideIn({SlideInType::TaskSet, std::string()}); }
    void OnErrorMessage(const std::string& description) {
        QueueSlideIn({SlideInType::ErrorMessage, description});
    }
    void OnNeedEnoughSymbol(const std::string& symbol);
    void OnNeedEnoughLevel(int level);
    void OnNetErrorPickedUp();
    void OnDataErrorPickedUp() { OnNetErrorPickedUp(); }
    void OnTrialFinished();
    void OnGetSuccessPickedUp();
    void OnRecodeStatusPickedUp(bool success);

    void QueueSlideIn(const SlideIn& slideIn);
    void ShowSlideIn();
    void Stop(bool value);
    bool Stop() const { return stopping; }
    void ReadyForNextSlide();
    void QueueMessage(const std::string& text) { _QueueMessage(text); }
    void ShowNextMessage();
    // The message label's text has gone; the next one may come. Harmless without a controller.
    static void ReadyForNextMessage();

private:
    // The missions' completion events, left when the controller goes.
    std::vector<engine::Subscription> missionEvents_;
    void _QueueMessage(const std::string& text);
    // Errors that are kept from covering the game-over screen's count-up.
    void errorUnlessGameOver(LanguageKey key);
    engine::Routine Preload(engine::Ref<engine::GameObject> banner);
};
