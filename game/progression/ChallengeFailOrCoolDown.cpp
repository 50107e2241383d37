/*
 * Drives one panel with two faces, a failed ladder and the wait for the next one. ShowFail() and
 * ShowCoolDown() both go through show(), which makes the panel visible, grows it in and sets the
 * texts; the wait also starts watchC(), which closes the panel once the cool-down is over. Every
 * way out goes through close(), which shrinks the panel and then calls the popup's callbacks. The
 * panel is hidden by its alpha, so shown_ decides whether taps count. InitSubScreen() must come
 * before showing, or no texts are set.
 */
#include "game/progression/ChallengeFailOrCoolDown.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/Strings.h"
#include "game/progression/ButtonBindNew.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/ChallengePanelAlpha.h"
#include "game/progression/ChallengeSounds.h"
#include "game/progression/UIChallengeLabelRef.h"
#include "game/ui_framework/UIScreenTool.h"

ENGINE_REGISTER_COMPONENT(ChallengeFailOrCoolDown);

namespace {
// Also the time closeC() waits before hiding the panel, so the shrink is seen to its end.
constexpr float kScaleSeconds = 0.3f;
constexpr float kSmall = 0.1f;
} // namespace

void ChallengeFailOrCoolDown::fields(engine::FieldVisitor& v) {
    v("CenterBtn", CenterBtn);
    v("tween", tween);
    v("uIWidget", uIWidget);
}

void ChallengeFailOrCoolDown::awake() {
    SetChallengePanelAlpha(uIWidget.get(), 0);
    BindClick(CenterBtn, *this, &ChallengeFailOrCoolDown::OnClickBtn);
    if (tween) {
        tweenScale = engine::Ref<engine::TweenScale>(tween->getComponent<engine::TweenScale>());
        if (!tweenScale) {
            // Adds the tween where the object has none, and leaves it switched off so that nothing
            // moves before scaleTo() plays it.
            tweenScale = engine::Ref<engine::TweenScale>(&tween->addComponent<engine::TweenScale>());
        }
        tweenScale->ignoreTimeScale = false;
        tweenScale->setEnabled(false);
    }
}

void ChallengeFailOrCoolDown::InitSubScreen(UIChallengeLabelRef* labelRef) {
    LabelRef = engine::Ref<UIChallengeLabelRef>(labelRef);
    if (LabelRef && LabelRef->m_NoThankTitle) {
        // The "no, thanks" text is the way out of the wait.
        auto& target = LabelRef->m_NoThankTitle->gameObject();
        auto* button = target.getComponent<engine::UIButton>();
        // A label without a UIButton gives an empty Ref, which BindClick() ignores.
        BindClick(engine::Ref<engine::UIButton>(button), *this, &ChallengeFailOrCoolDown::OnClickClose);
    }
}

void ChallengeFailOrCoolDown::EnterTween() {
    scaleTo(kSmall, 1);
}

// Scales x and y together and keeps z at 1. Resetting first makes the tween start from the new
// "from" value even when it has already played: 0.1 to 1 on entering, 1 to 0.1 on closing.
void ChallengeFailOrCoolDown::scaleTo(float from, float to) {
    if (!tweenScale) {
        return;
    }
    tweenScale->from = glm::vec3(from, from, 1);
    tweenScale->to = glm::vec3(to, to, 1);
    tweenScale->duration = kScaleSeconds;
    tweenScale->resetToBeginning();
    tweenScale->playForward();
}

void ChallengeFailOrCoolDown::ShowFail() {
    show(false);
    ChallengeSounds::Play("mirva_Qx_powerDown");
}

void ChallengeFailOrCoolDown::ShowCoolDown() {
    show(true);
    // Ends the watcher of an earlier call, so showing the wait twice leaves just one running.
    stopRoutine(timeCoroutine);
    timeCoroutine = startRoutine(watchC());
}

void ChallengeFailOrCoolDown::show(bool coolDown) {
    shown_ = true;
    SetChallengePanelAlpha(uIWidget.get(), 1);
    EnterTween();
    isShowCoolDown = coolDown;
    if (LabelRef) {
        if (LabelRef->m_failContent) {
            LabelRef->m_failContent->setText(Strings::Get(coolDown ? LanguageKey::Challenge_CoolDownContent
                                                                   : LanguageKey::Challenge_FailContent));
        }
        if (LabelRef->m_FailOrCoolDownBtn) {
            LabelRef->m_FailOrCoolDownBtn->setText(Strings::Get(
                coolDown ? LanguageKey::Challenge_CoolDownBtnText : LanguageKey::Challenge_FailBtnText));
        }
    }
    // The way out by "no, thanks" belongs to the wait only; a failed ladder is left through the
    // centre button.
    setNoThanks(coolDown);
}

void ChallengeFailOrCoolDown::setNoThanks(bool shown) {
    if (!LabelRef) {
        return;
    }
    for (auto* label : {&LabelRef->m_NoThankTitle, &LabelRef->m_NoThankLine}) {
        if (*label) {
            (*label)->gameObject().setActive(shown);
        }
    }
}

// Looks every two seconds, the first time after two seconds, so the panel can stay up to that long
// after the cool-down has ended. A missing model counts as over.
engine::Routine ChallengeFailOrCoolDown::watchC() {
    while (true) {
        co_await engine::seconds(kWatchSeconds);
        auto* model = DataModel::ChallengeActivityModel::Current();
        if (!model || !model->IsInCoolDown()) {
            close(false);
            co_return;
        }
    }
}

// The centre button has two jobs. In the wait it asks for a rewarded video and leaves the panel
// open until that succeeds; after a failure it closes the panel and settles the result.
void ChallengeFailOrCoolDown::OnClickBtn() {
    if (!shown_) {
        return;
    }
    ChallengeSounds::Play("mirva_Qx_gui_tap");
    if (isShowCoolDown) {
        // The video ends much later than the tap, so the callback holds a Ref and does nothing if
        // the panel is gone by then.
        engine::Ref<ChallengeFailOrCoolDown> me(this);
        UIScreenExtend::UIScreenTool::Instance().TriggerAd(
            AdType::RewardedVideo,
            [me] {
                if (me) {
                    me->OnVideoWatched();
                }
            },
            nullptr);
        return;
    }
    close(false);
    if (auto* model = DataModel::ChallengeActivityModel::Current()) {
        // For a failed ladder this pays nothing, but it clears the pending result and raises
        // OnSettleChallenge.
        model->SettlePreviousChallenge();
    }
}

// Ends the cool-down before closing, so the popup that opens again finds the wait over. If the
// panel was closed while the video ran, the cool-down still ends but nothing reopens, as close()
// returns early.
void ChallengeFailOrCoolDown::OnVideoWatched() {
    if (auto* model = DataModel::ChallengeActivityModel::Current()) {
        model->ForceOverCoolDown();
    }
    close(true);
}

void ChallengeFailOrCoolDown::OnClickClose() {
    close(false);
}

void ChallengeFailOrCoolDown::close(bool reopen) {
    if (!shown_) {
        return;
    }
    // Cleared before the shrink starts, so a second tap during those 0.3 seconds cannot start
    // closeC() again.
    shown_ = false;
    stopRoutine(timeCoroutine);
    startRoutine(closeC(reopen));
}

// The flag is taken by value because it is read after the wait, when the caller's variables are
// gone. The reopen callback runs before the close callback.
engine::Routine ChallengeFailOrCoolDown::closeC(bool reopen) {
    scaleTo(1, kSmall);
    co_await engine::seconds(kScaleSeconds);
    SetChallengePanelAlpha(uIWidget.get(), 0);
    if (reopen && onReopen) {
        onReopen();
    }
    if (onClose) {
        onClose();
    }
}
