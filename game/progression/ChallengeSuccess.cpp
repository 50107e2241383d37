/*
 * Shows what a won ladder pays and closes after a short fade. ShowReward opens the panel, fills in
 * the amounts and starts a routine that times the two sounds and the stars. Closing drops shown_,
 * stops that routine and starts the fade, whose end calls onClose. The model is told to settle
 * straight away, without waiting for the fade.
 */
#include "game/progression/ChallengeSuccess.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/progression/ButtonBindNew.h"
#include "game/progression/ChallengeActivityModel.h"
#include "game/progression/ChallengePanelAlpha.h"
#include "game/progression/ChallengeSounds.h"
#include "game/progression/UIChallengeLabelRef.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ChallengeSuccess);

void ChallengeSuccess::fields(engine::FieldVisitor& v) {
    v("coinLabel", coinLabel);
    v("keyLabel", keyLabel);
    v("closeBtn", closeBtn);
    v("starParticle", starParticle);
    v("uIWidget", uIWidget);
    v("anim", anim);
}

void ChallengeSuccess::awake() {
    SetChallengePanelAlpha(uIWidget.get(), 0);
    setStars(false);
    BindClick(closeBtn, *this, &ChallengeSuccess::OnClickClose);
}

void ChallengeSuccess::InitSubScreen(UIChallengeLabelRef* labelRef) {
    LabelRef = engine::Ref<UIChallengeLabelRef>(labelRef);
}

void ChallengeSuccess::ShowReward(int coin, int key) {
    shown_ = true;
    SetChallengePanelAlpha(uIWidget.get(), 1);
    if (coinLabel) {
        coinLabel->setText("+" + std::to_string(coin));
    }
    if (keyLabel) {
        keyLabel->setText("+" + std::to_string(key));
    }
    if (anim) {
        anim->resetToBeginning();
        anim->playForward();
    }
    // A reveal left from an earlier showing would bring its own sounds and stars in the middle of
    // this one.
    stopRoutine(reveal_);
    reveal_ = startRoutine(revealC());
}

engine::Routine ChallengeSuccess::revealC() {
    co_await engine::seconds(0.25);
    ChallengeSounds::Play("show_reward");
    co_await engine::seconds(0.25);
    ChallengeSounds::Play("show_reward");
    // The stars come 0.75 s after the panel, the two waits above included.
    co_await engine::seconds(0.25);
    setStars(true);
}

void ChallengeSuccess::OnClickClose() {
    if (!shown_) {
        return; // a second tap while it fades, or a tap on the hidden panel
    }
    shown_ = false;
    ChallengeSounds::Play("mirva_Qx_gui_tap");
    // Without this a tap within the first 0.75 s would let the stars come up over the fading
    // panel.
    stopRoutine(reveal_);
    setStars(false);
    startRoutine(fadeOutC());
    if (auto* model = DataModel::ChallengeActivityModel::Current()) {
        model->SettlePreviousChallenge();
    }
}

engine::Routine ChallengeSuccess::fadeOutC() {
    constexpr float kFade = 0.25f;
    for (float t = 0; t < kFade; t += engine::Time::deltaTime()) {
        // The panel still takes taps while alpha is above 0, so shown_ has to turn them away. At
        // 0.1 s alpha is 0.6.
        SetChallengePanelAlpha(uIWidget.get(), 1 - t / kFade);
        co_await engine::nextFrame();
    }
    // The loop stops short of zero; this last step hides the panel and switches its taps off.
    SetChallengePanelAlpha(uIWidget.get(), 0);
    if (onClose) {
        onClose();
    }
}

void ChallengeSuccess::setStars(bool on) {
    if (starParticle) {
        starParticle->setActive(on);
    }
}
