/*
 * Runs the notice banners through one cycle: a setup method activates the object, fills its labels
 * and calls SlideIn, then update counts down to SlideOut and finally to ReadyForNewMessage. That
 * last step hides the banner and asks UISliderInControllerNew for the next notice. The derived
 * banners differ only in their labels and setup; the timing is shared.
 */
#include "game/ui_framework/UISlideInNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/ui_framework/UISliderInControllerNew.h"

ENGINE_REGISTER_COMPONENT(UISlideInNew);
ENGINE_REGISTER_COMPONENT(UISlideInTaskHelperNew);
ENGINE_REGISTER_COMPONENT(UISlideInTaskSetHelperNew);
ENGINE_REGISTER_COMPONENT(UISlideInUnlockNew);
ENGINE_REGISTER_COMPONENT(UISlideInErrorMessageNew);
ENGINE_REGISTER_COMPONENT(UISlideInTopRunTipNew);

namespace {
// Labels are optional in a template; one that isn't set is skipped.
void setText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}
} // namespace

void UISlideInBase::fields(engine::FieldVisitor& v) {
    v("posOn", posOn);
    v("posOff", posOff);
}

void UISlideInNew::fields(engine::FieldVisitor& v) {
    UISlideInBase::fields(v);
    v("messageLabel", messageLabel);
}

// Parks the banner at its off position and hides it until a setup method activates it again.
void UISlideInNew::start() {
    transform().setLocalPosition(posOff);
    gameObject().setActive(false);
}

void UISlideInNew::springTo(const glm::vec3& position) {
    auto& spring = engine::SpringPosition::begin(gameObject(), position, kSpringStrength);
    // Matches the unscaled time used in update; otherwise a paused game would freeze the movement
    // while the timers ran on.
    spring.ignoreTimeScale = true;
}

// Resets every timer and flag, so a call during an earlier cycle starts over and cancels a pending
// leave. Counted from this call, the callback is due at 0.5 s, the slide out at 1.5 s and the next
// notice at 2 s.
void UISlideInNew::SlideIn(std::function<void()> onDidShow) {
    _onDidShowCallback = std::move(onDidShow);
    springTo(posOn);
    _slideOutTimer = kShownSeconds;
    _readyForNextTimer = kLeaveSeconds;
    didShowTimer_ = kDidShowSeconds;
    _triggerSlideOut = true;
    _triggerReadyForNext = false;
}

void UISlideInNew::SlideOut() {
    springTo(posOff);
    _triggerReadyForNext = true;
}

void UISlideInNew::ReadyForNewMessage() {
    // Hidden before the controller is asked, because the next notice may use this same banner and
    // activate it again; hiding it afterwards would swallow that notice.
    gameObject().setActive(false);
    if (UISliderInControllerNew* controller = UISliderInControllerNew::Instance()) {
        controller->slideInActive = false;
        if (!controller->stopping) {
            controller->ShowSlideIn();
        }
    }
}

void UISlideInNew::update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // Once below zero the timer stays there, so the callback runs at most once per SlideIn.
    if (didShowTimer_ >= 0) {
        didShowTimer_ -= dt;
        if (didShowTimer_ < 0 && _onDidShowCallback) {
            // Moved out and cleared first, so a callback that calls SlideIn with a new callback
            // doesn't have that one wiped.
            auto callback = std::move(_onDidShowCallback);
            _onDidShowCallback = nullptr;
            callback();
        }
    }
    if (_triggerSlideOut) {
        _slideOutTimer -= dt;
        // With 0.01 s left and a frame of 0.03 s the timer ends at -0.02, and the leave time
        // becomes 0.5 - 0.02 = 0.48 s.
        if (_slideOutTimer <= 0) {
            _triggerSlideOut = false;
            SlideOut();
            // The leave count starts in this frame, with this frame's time already counted.
            _readyForNextTimer += _slideOutTimer;
        }
    } else if (_triggerReadyForNext) {
        _readyForNextTimer -= dt;
    }
    // Tested apart from the branches above, so one very long frame can both start the slide out
    // and finish the leave.
    if (_triggerReadyForNext && _readyForNextTimer <= 0) {
        _triggerReadyForNext = false;
        ReadyForNewMessage();
    }
}

void UISlideInNew::SetupSlideIn() {
    gameObject().setActive(true);
    SlideIn(nullptr);
}

void UISlideInNew::SetupWithText(const std::string& text) {
    gameObject().setActive(true);
    setText(messageLabel, text);
    SlideIn(nullptr);
}

void UISlideInTaskHelperNew::fields(engine::FieldVisitor& v) {
    UISlideInBase::fields(v);
    v("line1", line1);
    v("line2", line2);
}

void UISlideInTaskHelperNew::setup(const std::string& message, const std::string& what) {
    gameObject().setActive(true);
    setText(line1, message);
    setText(line2, what);
    SlideIn(nullptr);
}

void UISlideInTaskHelperNew::SetupSlideInTask(const std::string& message) {
    setup(message, Strings::Get(LanguageKey::UI_TOP_TIP_MISSION_COMPLETE));
}

void UISlideInTaskHelperNew::SetupSlideInAchievement(const std::string& message) {
    setup(message, Strings::Get(LanguageKey::UI_TOP_TIP_ACHIEVEMENT_COMPLETE));
}

void UISlideInTaskSetHelperNew::fields(engine::FieldVisitor& v) {
    UISlideInBase::fields(v);
    v("line1", line1);
    v("lineReward", lineReward);
    v("lineRewardShadow", lineRewardShadow);
    v("coinLabel", coinLabel);
    v("superChest", superChest);
    v("coinIcon", coinIcon);
}

void UISlideInTaskSetHelperNew::SetupSlideInTaskSet(int /*multiplier*/) {
    gameObject().setActive(true);
    // Iterates over pointers to the label references, so the two members are used without copying
    // them.
    for (const auto* label : {&lineReward, &lineRewardShadow}) {
        if (*label) {
            (*label)->setEnabled(true);
        }
    }
    // Without a published profile the banner shows level 1, as "lV.1".
    const PlayerInfoNew* profile = PlayerInfoNew::PublishedInstance();
    setText(lineReward, "lV." + std::to_string(profile ? profile->AmountOfLevel() : 1));
    // The chest and the coin parts are turned off, leaving the level text as the reward shown.
    if (superChest) {
        superChest->setEnabled(false);
    }
    setText(line1, Strings::Get(LanguageKey::UI_TOP_TIP_TASK_SET_COMPLETE));
    if (coinIcon) {
        coinIcon->gameObject().setActive(false);
    }
    if (coinLabel) {
        coinLabel->gameObject().setActive(false);
    }
    SlideIn(nullptr);
}

void UISlideInUnlockNew::fields(engine::FieldVisitor& v) {
    UISlideInBase::fields(v);
    v("youUnlockLbl", youUnlockLbl);
    v("UnlockName", UnlockName);
}

void UISlideInUnlockNew::SetupSlideInUnlock(const std::string& message) {
    gameObject().setActive(true);
    setText(youUnlockLbl, Strings::Get(LanguageKey::UI_TOP_TIP_YOU_UNLOCK));
    setText(UnlockName, message);
    SlideIn(nullptr);
}

void UISlideInTopRunTipNew::fields(engine::FieldVisitor& v) {
    // Calls the base class directly, skipping UISlideInNew::fields, so the label is exposed under
    // the one name below and not also as "messageLabel".
    UISlideInBase::fields(v);
    v("_tipLabel", messageLabel);
}
