/*
 * Shows a loading tip for a limited time over a background that closes the popup when pressed.
 * Show restarts tipRoutine, which fades the tip in, waits and hides it again; the popup itself
 * stays open after that. Presses and the back key both go through OnPress, which asks the screen
 * controller to close the popup by name.
 */
#include "game/screens/RankLoadingPopupNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "game/core/LanguageKey.h"
#include "game/core/Strings.h"
#include "game/ui_framework/UIScreenControllerNew.h"

ENGINE_REGISTER_COMPONENT(RankLoadingPopupNew);

void RankLoadingPopupBase::fields(engine::FieldVisitor& v) {
    UIBaseScreenNew::fields(v);
    v("bgBtn", bgBtn);
    v("tipLbl", tipLbl);
}

void RankLoadingPopupNew::Init() {
    UIBaseScreenNew::Init();
    if (bgBtn) {
        auto& listener = engine::UIEventListener::get(*bgBtn);
        // The handler captures this directly, so the subscription must not outlive the popup; it
        // is held in press_.
        press_ = {listener.pressed,
                  listener.pressed.subscribe([this](engine::GameObject&, bool down) { OnPress(down); })};
    }
    ta = tipLbl ? tipLbl->gameObject().getComponent<engine::TweenAlpha>() : nullptr;
    if (ta) {
        ta->setEnabled(false);
    }
}

void RankLoadingPopupNew::Show() {
    UIBaseScreenNew::Show();
    if (tipLbl) {
        tipLbl->setText(Strings::Get(LanguageKey::UI_POPUP_RANK_LOADING_CONTENT));
    }
    // Ends the wait of an earlier Show, which would otherwise hide the new tip too soon.
    if (tip_) {
        stopRoutine(tip_);
    }
    tip_ = startRoutine(tipRoutine());
}

engine::Routine RankLoadingPopupNew::tipRoutine() {
    if (tipLbl) {
        tipLbl->gameObject().setActive(true);
        tipLbl->setAlpha(0);
    }
    float delay = 0;
    if (ta) {
        ta->setEnabled(true);
        ta->resetToBeginning();
        ta->playForward();
        delay = ta->delay;
    }
    // The tween's own delay is added so that it does not eat into the tip's time: a delay of 0.5
    // gives a wait of 4.5 seconds.
    co_await engine::seconds(delay + kTipSeconds);
    // Marks the routine as finished, so the next Show does not try to stop it.
    tip_ = 0;
    hideTip();
}

void RankLoadingPopupNew::hideTip() {
    if (ta) {
        ta->setEnabled(false);
    }
    if (tipLbl) {
        tipLbl->gameObject().setActive(false);
    }
}

bool RankLoadingPopupNew::OnBackKey() {
    OnPress(true);
    return true;
}

void RankLoadingPopupNew::OnPress(bool pressed) {
    if (!pressed) {
        return;
    }
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup(kName);
    }
}

void RankLoadingPopupNew::Hide() {
    hideTip();
    UIBaseScreenNew::Hide();
}
