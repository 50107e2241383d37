/*
 * Turns requests made by screen type into the name-based calls of the screen controller, and
 * passes advertisement requests to the platform bridge. The controller is looked up anew for each
 * call, so the tool holds no pointer to it across scenes. Life-cycle triggers go out as events
 * only for the types in setNeedEvent. For rewarded videos, the two callbacks are first wrapped so
 * that a success, a failure and a time-out compete for a single answer.
 */
#include "game/ui_framework/UIScreenTool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/DelayInvokeNew.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <memory>

namespace UIScreenExtend {

namespace {
// Instance and ResetInstance share this one pointer, so a reset destroys the tool and the next
// Instance call builds a fresh one without listeners. References obtained before the reset must
// not be used after it.
std::unique_ptr<UIScreenTool>& slot() {
    static std::unique_ptr<UIScreenTool> tool;
    return tool;
}

UIScreenControllerNew* controller() {
    UIScreenControllerNew* c = UIScreenControllerNew::Instance();
    if (!c) {
        engine::Log::warning("UIScreenTool: no screen controller in the scene");
    }
    return c;
}
} // namespace

UIScreenTool& UIScreenTool::Instance() {
    auto& tool = slot();
    if (!tool) {
        tool = std::make_unique<UIScreenTool>();
    }
    return *tool;
}

void UIScreenTool::ResetInstance() {
    slot().reset();
}

// An empty or unknown name gives None, so callers can't tell a bad name from the literal "None".
UIScreenType UIScreenTool::ToUIScreenType(std::string_view name) {
    if (name.empty()) {
        return UIScreenType::None;
    }
    return EnumText::parseIgnoreCase<UIScreenType>(name).value_or(UIScreenType::None);
}

std::string UIScreenTool::NameOf(UIScreenType type) {
    return std::string(EnumText::name(type));
}

void UIScreenTool::SwitchScreen(UIScreenType type) {
    if (auto* c = controller()) {
        c->SwitchScreen(NameOf(type));
    }
}

void UIScreenTool::PushPopup(UIScreenType type) {
    if (auto* c = controller()) {
        c->PushPopup(NameOf(type));
    }
}

void UIScreenTool::QueuePopup(UIScreenType type) {
    if (auto* c = controller()) {
        c->QueuePopup(NameOf(type));
    }
}

void UIScreenTool::ClosePopup() {
    if (auto* c = controller()) {
        c->ClosePopup("");
    }
}

void UIScreenTool::CloseAllPopup() {
    if (auto* c = controller()) {
        c->CloseAllPopups();
    }
}

// Asks quietly: unlike the opening calls, a missing controller gives null without a warning.
UIBaseScreenNew* UIScreenTool::GetScreenByType(UIScreenType type) const {
    UIScreenControllerNew* c = UIScreenControllerNew::Instance();
    return c ? c->GetScreenFromCache(NameOf(type)) : nullptr;
}

void UIScreenTool::TriggerShow(UIScreenType type) {
    if (NeedsEvent(type)) {
        ScreenShowEvent.raise(type);
    }
}

void UIScreenTool::TriggerHide(UIScreenType type) {
    if (NeedsEvent(type)) {
        ScreenHideEvent.raise(type);
    }
}

void UIScreenTool::TriggerGainFocus(UIScreenType type) {
    if (NeedsEvent(type)) {
        ScreenGainFocusEvent.raise(type);
    }
}

void UIScreenTool::TriggerLooseFocus(UIScreenType type) {
    if (NeedsEvent(type)) {
        ScreenLooseFocusEvent.raise(type);
    }
}

void UIScreenTool::TriggerCustomLife(UIScreenType type, int index) {
    if (NeedsEvent(type)) {
        CustomLifeEvent.raise(type, index);
    }
}

void UIScreenTool::TriggerAd(AdType adType, std::function<void()> success, std::function<void()> failed) {
    // Must run before AnswerOnce, whose wrappers are never empty and would hide a missing failure
    // callback. With neither callback given, the request stays silent.
    if (success && !failed) {
        // A player who asked for a video and got nothing should hear why.
        failed = [] { UIScreenTool::Instance().PushPopup(UIScreenType::TipPopup); };
    }
    if (adType == AdType::RewardedVideo) {
        AnswerOnce(success, failed);
    }
    if (SDKBridgerBase* bridger = SDKManager::Instance().SDKBridger()) {
        bridger->ShowAd(adType, std::move(success), std::move(failed));
    } else if (failed) {
        failed(); // asked before the SDK came up: nothing can play
    }
}

void UIScreenTool::AnswerOnce(std::function<void()>& success, std::function<void()>& failed) {
    // Without a running engine there is no time-out: both callbacks stay as they came, with no
    // guard against a second answer.
    if (!engine::Engine::hasCurrent()) {
        return;
    }
    // The phone's side may never answer a failed video; the caller must not wait forever.
    struct Answer {
        bool given = false;
        engine::RoutineId timeout{};
        engine::Ref<DelayInvokeNew> host;
    };
    // Shared ownership keeps the state alive for both wrappers after this function returns. If the
    // time-out runs at 45 s and a success arrives at 50 s, the success finds `given` set and only
    // logs.
    auto answer = std::make_shared<Answer>();
    auto once = [answer](std::function<void()> action, const char* late) {
        return [answer, action = std::move(action), late] {
            if (answer->given) {
                engine::Log::warning(late);
                return;
            }
            // Set before the action runs, so an action that leads back into either callback can't
            // answer twice.
            answer->given = true;
            if (answer->host) {
                answer->host->stopRoutine(answer->timeout);
            }
            if (action) {
                action();
            }
        };
    };
    success = once(std::move(success), "UIScreenTool: a video answered after its time-out; ignored");
    failed = once(std::move(failed), "UIScreenTool: a video failed after its time-out");
    answer->host = &DelayInvokeNew::host();
    // A copy, because the caller still needs `failed` for the bridge; both copies point to the
    // same Answer.
    auto onTimeout = failed;
    answer->timeout = DelayInvokeNew::delayDo(std::move(onTimeout), kVideoAnswerTimeout, true);
}

} // namespace UIScreenExtend
