/*
 * Collects notices from mission events and from game calls, and shows them one banner at a time.
 * QueueSlideIn appends, ShowSlideIn takes the front entry and fills the banner for its type, and
 * the banner calls back when it has left so that the next can start. slideInActive marks a banner
 * in use, while stopping makes new notices wait. Plain messages have a queue of their own, shown
 * through messageHelper and tracked by messageIsShowing.
 */
#include "game/ui_framework/UISliderInControllerNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/progression/TasksManagerNew.h"
#include "game/ui_framework/UIMessageHelperNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"
#include "game/ui_framework/UISlideInNew.h"

ENGINE_REGISTER_COMPONENT(UISliderInControllerNew);

namespace {
engine::Ref<UISliderInControllerNew> gInstance;
} // namespace

void UISliderInControllerBase::fields(engine::FieldVisitor& v) {
    v("messageHelper", messageHelper);
    v("taskHelperSlide", taskHelperSlide);
    v("taskSetHelperSlide", taskSetHelperSlide);
    v("unlockSlide", unlockSlide);
    v("errorMessageSlide", errorMessageSlide);
    v("topRunTipSlide", topRunTipSlide);
}

namespace {
// Replaces only the first "{0}", which is 3 characters long: "Level {0}" with "12" gives "Level
// 12". A text without the placeholder comes back unchanged.
std::string formatted(LanguageKey key, const std::string& value) {
    std::string text = Strings::Get(key);
    if (auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}
} // namespace

UISliderInControllerNew* UISliderInControllerNew::Instance() {
    return gInstance.get();
}

void UISliderInControllerNew::awake() {
    // The first controller keeps the place; a second one in a later scene does not take it.
    if (!gInstance) {
        gInstance = engine::Ref<UISliderInControllerNew>(this);
    }
    stopping = false;
    slideInActive = false;
    auto& missions = TasksManagerNew::Instance();
    // The handlers capture this controller, so their entries are dropped before new ones are
    // added, and again in onDestroy.
    missionEvents_.clear();
    missionEvents_.emplace_back(
        missions.onTaskComplete,
        missions.onTaskComplete.subscribe([this](std::string text) { OnTaskCompleted(text); }));
    missionEvents_.emplace_back(missions.onTaskSetComplete,
                                missions.onTaskSetComplete.subscribe([this] { OnTaskSetCompleted(); }));
    missionEvents_.emplace_back(
        missions.onAchievementComplete,
        missions.onAchievementComplete.subscribe([this](std::string text) { OnAchievementCompleted(text); }));
}

void UISliderInControllerNew::start() {
    stopping = false;
    slideInActive = false;
    // A repeated start doesn't build the banners again.
    if (hasPreloadAllSlide) {
        return;
    }
    hasPreloadAllSlide = true;
    // Each banner is built once before its first notice, so that it does not stall then.
    for (engine::Component* banner : std::initializer_list<engine::Component*>{
             taskHelperSlide.get(), taskSetHelperSlide.get(), unlockSlide.get(), errorMessageSlide.get(),
             topRunTipSlide.get()}) {
        if (banner) {
            startRoutine(Preload(engine::Ref<engine::GameObject>(&banner->gameObject())));
        }
    }
}

engine::Routine UISliderInControllerNew::Preload(engine::Ref<engine::GameObject> banner) {
    // Activation lets the banner set itself up over the next two frames; UISlideInNew::start may
    // already have hidden it by then. The reference is tested again after the wait because the
    // banner may have been destroyed meanwhile.
    banner->setActive(true);
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    // A notice that started meanwhile keeps its banner.
    if (banner && !slideInActive) {
        banner->setActive(false);
    }
}

void UISliderInControllerNew::OnNeedEnoughSymbol(const std::string& symbol) {
    QueueSlideIn({SlideInType::ErrorMessage, formatted(LanguageKey::NOT_ENOUGH_UNLOCK_TIP, symbol)});
}

void UISliderInControllerNew::OnNeedEnoughLevel(int level) {
    QueueSlideIn(
        {SlideInType::ErrorMessage,
         formatted(LanguageKey::UI_SCREEN_CHARACTER_SELECT_BUTTON_LEVELLOCK, std::to_string(level))});
}

// Over the game-over screen the notice is dropped, not delayed. Without a screen controller it is
// queued as usual.
void UISliderInControllerNew::errorUnlessGameOver(LanguageKey key) {
    const UIScreenControllerNew* screens = UIScreenControllerNew::Instance();
    if (screens && screens->GetTopScreenName() == UIScreenControllerNew::kGameoverUI) {
        return;
    }
    QueueSlideIn({SlideInType::ErrorMessage, Strings::Get(key)});
}

void UISliderInControllerNew::OnNetErrorPickedUp() {
    errorUnlessGameOver(LanguageKey::UI_TOP_TIP_NET_ERROR);
}

void UISliderInControllerNew::OnTrialFinished() {
    errorUnlessGameOver(LanguageKey::UI_TOP_TIP_FILL_COMPLETED);
}

// Good news, yet it uses the error banner and the same game-over rule as the errors.
void UISliderInControllerNew::OnGetSuccessPickedUp() {
    errorUnlessGameOver(LanguageKey::UI_TOP_TIP_GOT_SUCCESSFULLY);
}

void UISliderInControllerNew::OnRecodeStatusPickedUp(bool success) {
    if (success) {
        QueueSlideIn({SlideInType::TopRunTip, Strings::Get(LanguageKey::UI_TOP_TIP_REDEEM_SUCCESS)});
    } else {
        QueueSlideIn({SlideInType::ErrorMessage, Strings::Get(LanguageKey::UI_TOP_TIP_REDEEM_CODE_ERROR)});
    }
}

void UISliderInControllerNew::onDestroy() {
    missionEvents_.clear();
    // A second controller that never took the place must leave the first one registered.
    if (gInstance.get() == this) {
        gInstance.reset();
    }
}

void UISliderInControllerNew::QueueSlideIn(const SlideIn& slideIn) {
    // Only the last waiting entry is compared: A, A becomes one entry, while A, B, A keeps all
    // three. A notice already on screen has left the queue, so the same text can wait behind it.
    if (!queueSliderIn.empty()) {
        const SlideIn& last = queueSliderIn.back();
        if (last.type == slideIn.type && last.payload == slideIn.payload) {
            return;
        }
    }
    // Stored before the flags are looked at, so a notice that arrives while stopped or during
    // another banner is kept for later.
    queueSliderIn.push_back(slideIn);
    if (!stopping && !slideInActive) {
        ShowSlideIn();
    }
}

void UISliderInControllerNew::ShowSlideIn() {
    if (queueSliderIn.empty()) {
        return;
    }
    // A copy, because the erase below destroys the queued element.
    const SlideIn next = queueSliderIn.front();
    queueSliderIn.erase(queueSliderIn.begin());
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    bool shown = true;
    // Each case uses the comma operator: a missing banner gives false, otherwise the setup runs
    // and the expression gives true. Missions and achievements share one banner and differ in its
    // second line.
    switch (next.type) {
    case SlideInType::TopRunTip:
        shown = topRunTipSlide && (topRunTipSlide->SetupSlideTopRunTip(next.payload), true);
        break;
    case SlideInType::Task:
        shown = taskHelperSlide && (taskHelperSlide->SetupSlideInTask(next.payload), true);
        break;
    case SlideInType::TaskSet:
        shown = taskSetHelperSlide &&
                (taskSetHelperSlide->SetupSlideInTaskSet(profile ? profile->rawMultiplier() : 1), true);
        break;
    case SlideInType::Achievement:
        shown = taskHelperSlide && (taskHelperSlide->SetupSlideInAchievement(next.payload), true);
        break;
    case SlideInType::Unlock:
        shown = unlockSlide && (unlockSlide->SetupSlideInUnlock(next.payload), true);
        break;
    case SlideInType::ErrorMessage:
        shown = errorMessageSlide && (errorMessageSlide->SetupErrorMessage(next.payload), true);
        break;
    }
    slideInActive = shown;
    // A notice without its banner in the scene is passed over rather than holding the queue.
    if (!shown && !stopping) {
        // The recursion ends because every call removes one entry. With an unlock that has no
        // banner followed by a tip that has one, the first call drops the unlock and the second
        // shows the tip.
        ShowSlideIn();
    }
}

// Stopping leaves a banner already in view alone. Resuming clears the active flag and starts the
// next notice at once, without waiting for such a banner to leave.
void UISliderInControllerNew::Stop(bool value) {
    stopping = value;
    if (!value) {
        slideInActive = false;
        ShowSlideIn();
    }
}

void UISliderInControllerNew::ReadyForNextSlide() {
    slideInActive = false;
    if (!stopping) {
        ShowSlideIn();
    }
}

// Unlike slide-ins, equal messages in a row are all kept.
void UISliderInControllerNew::_QueueMessage(const std::string& text) {
    queueMessage.push_back(text);
    if (!messageIsShowing) {
        ShowNextMessage();
    }
    if (!slideInActive) {
        ShowSlideIn();
    }
}

void UISliderInControllerNew::ShowNextMessage() {
    if (queueMessage.empty()) {
        return;
    }
    std::string text = std::move(queueMessage.front());
    queueMessage.pop_front();
    // Without a helper the message is already off the queue and is lost; messageIsShowing stays
    // false, so later messages aren't blocked.
    if (messageHelper) {
        messageHelper->ShowMessage(text, false);
        messageIsShowing = true;
    }
}

void UISliderInControllerNew::ReadyForNextMessage() {
    if (UISliderInControllerNew* controller = Instance()) {
        // Cleared first, because ShowNextMessage sets it again only if another message goes up.
        // With an empty queue it must stay false, or the next _QueueMessage would wait for a
        // message that isn't there.
        controller->messageIsShowing = false;
        controller->ShowNextMessage();
    }
}
