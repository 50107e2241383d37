/*
 * Runs the revive offer: it picks which buttons to show, counts the clock down and ends the run
 * when time is up. Init stores the template positions and binds the child buttons, so it has to
 * come before Show. Show then chooses the buttons and starts the Clock routine, which steps
 * timeLeft every frame by a time scale that StopClock and PlayClock switch between 0 and 1. Focus
 * changes use the same switch, so the routine itself keeps running while the offer is covered. A
 * timeout, a cancel and an offer with nothing left to show all end in CancelRelife.
 */
#include "game/screens/SaveMePopupNew.h"

#include "engine/anim/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/run/GameStatsNew.h"
#include "game/run/ReviveNew.h"
#include "game/screens/IngameScreenNew.h"
#include "game/screens/SaveMeAnimateClockNew.h"
#include "game/screens/SaveMeButtonNew.h"
#include "game/screens/SaveMeCancelButtonNew.h"
#include "game/screens/SaveMeManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(SaveMePopupNew);

namespace {
// A revive is offered for at most this many videos, and keys up to this price.
constexpr int kVideoRevivesAllowed = 1;
// Prices double from 2, so keys are offered at 2, 4 and 8. After the third key revive the price is
// 16 and the key row stays hidden.
constexpr int kHighestKeyPrice = 8;
} // namespace

void SaveMePopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("titleLabel", titleLabel);
    v("WatchVideoBtn", WatchVideoBtn);
    v("UseKeysBtn", UseKeysBtn);
    v("FreeBtn", FreeBtn);
    v("timeSlider", timeSlider);
    v("clockAnimation", clockAnimation);
    v("keyLabel", keyLabel);
    v("clockFace", clockFace);
}

SaveMePopupNew* SaveMePopupNew::Cached() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    return controller
               ? dynamic_cast<SaveMePopupNew*>(controller->GetScreenFromCache(SaveMeManagerNew::kSaveMePopup))
               : nullptr;
}

void SaveMePopupNew::ReopenOffer() {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    if (!controller) {
        return;
    }
    if (SaveMePopupNew* popup = Cached()) {
        // Show reads this flag to keep the buttons and the remaining time. With no cached popup
        // there is nothing to keep, and the push is handled as a new offer.
        popup->reopening_ = true;
    }
    controller->PushPopup(SaveMeManagerNew::kSaveMePopup);
}

void SaveMePopupNew::Init() {
    UIBaseScreenNew::Init();
    // The button rows keep their template places; Show moves them to the middle.
    if (UseKeysBtn) {
        useKeyOriginePos = UseKeysBtn->transform().localPosition();
    }
    if (WatchVideoBtn) {
        watchVideoOriginePos = WatchVideoBtn->transform().localPosition();
    }
    if (titleLabel) {
        titleLabel->setText(Strings::Get(LanguageKey::SAVE_ME_POPUP_BUTTON_LABEL));
    }
    for (SaveMeButtonNew* buttons : gameObject().getComponentsInChildren<SaveMeButtonNew>(true)) {
        buttons->Bind(*this);
    }
    for (SaveMeCancelButtonNew* cancel : gameObject().getComponentsInChildren<SaveMeCancelButtonNew>(true)) {
        cancel->Bind(*this);
    }
}

void SaveMePopupNew::Show() {
    UIBaseScreenNew::Show();
    RefreshKeyLabel();
    SaveMeManagerNew::IS_PURCHASE_RUNNING_INGAME = true;
    SetPauseButtonVisibility(false);
    const bool reopening = reopening_;
    // Cleared at once so that it serves one Show only; the next death gets a new choice of buttons
    // and a full clock.
    reopening_ = false;
    // A reopened offer skips the choice, because choosing again would use up a second free revive.
    // When the choice fails, CancelRelife has already run and no clock may start.
    if (!reopening && !ChooseButtons()) {
        return;
    }
    // An earlier StopClock can have left the scale at 0, which would freeze the new countdown.
    clockTimeScale = 1;
    startRoutine(Clock(!reopening));
}

bool SaveMePopupNew::ChooseButtons() {
    GameStatsNew& stats = GameStatsNew::Instance();
    const int price = SaveMeManagerNew::GetNumberOfKeysToSaveMe();
    const int videos = SaveMeManagerNew::NumberOfVideoRelifeCount();
    engine::Ref<engine::GameObject> offered;
    if (stats.reviveCount > 0) {
        Place(WatchVideoBtn, false, watchVideoOriginePos);
        Place(UseKeysBtn, false, useKeyOriginePos);
        if (FreeBtn) {
            FreeBtn->setActive(true);
        }
        // Used up by being offered, whatever the player does.
        --stats.reviveCount;
        offered = FreeBtn;
    } else if (price <= kHighestKeyPrice) {
        Place(FreeBtn, false, {});
        Place(UseKeysBtn, true, useKeyOriginePos);
        // Video counts 0 and 1 both pass this test, so the row disappears once two video revives
        // have been counted.
        Place(WatchVideoBtn, videos <= kVideoRevivesAllowed, watchVideoOriginePos);
        offered = UseKeysBtn;
    } else {
        Place(UseKeysBtn, false, useKeyOriginePos);
        Place(FreeBtn, false, {});
        if (videos > kVideoRevivesAllowed) {
            Place(WatchVideoBtn, false, watchVideoOriginePos);
            CancelRelife();
            return false;
        }
        // The video takes the key button's place.
        Place(WatchVideoBtn, true, useKeyOriginePos);
        offered = WatchVideoBtn;
    }
    mainButton = offered;
    return true;
}

void SaveMePopupNew::Place(engine::Ref<engine::GameObject>& button, bool shown, const glm::vec3& origin) {
    if (!button) {
        return;
    }
    button->setActive(shown);
    if (shown) {
        // Only the height of the stored position is used; x and z become 0, which centres the row.
        // This overwrites the template place, so callers pass the copy taken in Init.
        button->transform().setLocalPosition({0, origin.y, 0});
    }
}

engine::Routine SaveMePopupNew::Clock(bool restart) {
    // Without a restart timeLeft keeps its value: an offer left at 3.2 s goes on from 3.2 s.
    if (restart) {
        timeLeft = kClockDuration;
    }
    if (clockAnimation) {
        clockAnimation->play();
    }
    while (true) {
        if (timeLeft <= kClockOverrun) {
            CancelRelife();
            co_return;
        }
        if (timeSlider) {
            // At 2.75 s the bar stands at 0.5. The clamp keeps it at 0 while the clock runs its
            // last tenth below zero.
            timeSlider->setValue(std::clamp(timeLeft / kClockDuration, 0.0f, 1.0f));
        }
        StepClockFace();
        // With a scale of 0 the loop still runs each frame but takes nothing off, so a stopped
        // clock resumes exactly where it stood.
        timeLeft -= engine::Time::deltaTime() * clockTimeScale;
        co_await engine::nextFrame();
    }
}

void SaveMePopupNew::StepClockFace() {
    if (clockFace) {
        clockFace->SetPercent(timeLeft / kClockDuration, std::max(timeLeft, 0.0f));
    }
}

void SaveMePopupNew::CancelRelife() {
    if (UIScreenControllerNew* controller = UIScreenControllerNew::Instance()) {
        controller->ClosePopup();
    }
    ReviveNew::SendSkipRevive();
    // Declining ends the run, so the price returns to 2 and the video count to 0.
    SaveMeManagerNew::ResetSaveMeForNewRun();
}

void SaveMePopupNew::StopClock() {
    clockTimeScale = 0;
    if (clockAnimation) {
        clockAnimation->stop();
    }
}

void SaveMePopupNew::PlayClock() {
    clockTimeScale = 1;
    if (clockAnimation) {
        clockAnimation->play();
    }
}

void SaveMePopupNew::GainFocus() {
    UIBaseScreenNew::GainFocus();
    // The popup that covered the offer may have changed the number of keys, so the label is read
    // again before the clock resumes.
    RefreshKeyLabel();
    PlayClock();
}

void SaveMePopupNew::LooseFocus() {
    UIBaseScreenNew::LooseFocus();
    StopClock();
}

void SaveMePopupNew::RefreshKeyLabel() {
    if (keyLabel) {
        keyLabel->setText(std::to_string(PlayerInfoNew::Instance().amountOfKeys()));
    }
}

void SaveMePopupNew::SetPauseButtonVisibility(bool visible) {
    UIScreenControllerNew* controller = UIScreenControllerNew::Instance();
    auto* ingame =
        controller && controller->GetTopScreenName() == IngameScreenNew::kName
            ? dynamic_cast<IngameScreenNew*>(controller->GetScreenFromCache(IngameScreenNew::kName))
            : nullptr;
    if (!ingame) {
        engine::Log::error("IngameScreenNew == NULL");
        return;
    }
    ingame->SetPauseButtonVisibility(visible);
}
