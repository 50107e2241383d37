/*
 * Collects a star rating, pays out coins for it and closes. Init wires the buttons and numbers the
 * stars, Show restores the starting look with a hint animation, and the first star tap ends the
 * hint and reveals the rate button. curStar carries the latest choice from OnStarClick to
 * OnAppraiseBtnClick, while isSelectStar tells the first tap of a showing from later ones.
 */
#include "game/screens/UIAppraisePopup.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/Strings.h"
#include "game/platform_sdk/SDKManager.h"
#include "game/screens/ScreenButtons.h"
#include "game/screens/UIAppraiseStar.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <climits>

ENGINE_REGISTER_COMPONENT(UIAppraisePopup);

namespace {
// Does nothing when the object is unset or has no UIButton, so such a star can still be lit but
// takes no taps.
template <class F> void onClick(engine::GameObject* object, engine::Ref<UIAppraisePopup> me, F action) {
    auto* button = object ? object->getComponent<engine::UIButton>() : nullptr;
    if (!button) {
        return;
    }
    button->clicked.subscribe([me, action] {
        if (me) {
            action(*me);
        }
    });
}
} // namespace

void UIAppraisePopup::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("appraiseBtn", appraiseBtn);
    v("cancelBtn", cancelBtn);
    v("starContent", starContent);
    v("contentLabel", contentLabel);
    v("starAnim", starAnim);
    v("figerAnim", figerAnim);
    v("animName", animName);
}

void UIAppraisePopup::Init() {
    UIBaseScreenNew::Init();
    engine::Ref<UIAppraisePopup> me(this);
    onClick(appraiseBtn.get(), me, [](UIAppraisePopup& p) { p.OnAppraiseBtnClick(); });
    onClick(cancelBtn.get(), me, [](UIAppraisePopup& p) { p.OnCancelBtnClick(); });
    lstStar.clear();
    if (starContent) {
        for (UIAppraiseStar* star : starContent->getComponentsInChildren<UIAppraiseStar>(true)) {
            lstStar.emplace_back(star);
            // Taken after the append, so the first star gets 1, not 0. The handler copies the
            // number, and it matches what LightUpTo expects.
            const int position = static_cast<int>(lstStar.size());
            onClick(&star->gameObject(), me, [position](UIAppraisePopup& p) { p.OnStarClick(position); });
        }
    }
    LightUpTo(kStars);
    if (contentLabel) {
        contentLabel->setText(Strings::Get(LanguageKey::UI_APPRAISE_CONTENT));
    }
}

void UIAppraisePopup::Show() {
    UIBaseScreenNew::Show();
    LightUpTo(kStars);
    // Hidden until a star is tapped. That is why curStar needs no reset here: a tap sets it anew
    // before the rate button can be used.
    if (appraiseBtn) {
        appraiseBtn->setActive(false);
    }
    isSelectStar = false;
    if (figerAnim) {
        figerAnim->gameObject().setActive(true);
        figerAnim->play();
    }
    if (starAnim && starAnim->play(animName)) {
        // The speed is set on the state after play has succeeded, and the clip then runs at 0.7 of
        // its normal rate.
        if (engine::AnimationState* state = starAnim->state(animName)) {
            state->speed = kHintSpeed;
        }
    }
}

// Star numbers count from 1 but the list from 0, so star 3 lights indexes 0, 1 and 2 and turns off
// 3 and 4.
void UIAppraisePopup::LightUpTo(int star) {
    for (std::size_t i = 0; i < lstStar.size(); ++i) {
        if (lstStar[i]) {
            lstStar[i]->SetLit(static_cast<int>(i) < star);
        }
    }
}

void UIAppraisePopup::OnStarClick(int star) {
    if (!isSelectStar) {
        // The hint ends with the first choice.
        for (auto& s : lstStar) {
            // Back to full size, so that no star keeps a scale from the middle of the hint.
            if (s) {
                s->transform().setLocalScale({1, 1, 1});
            }
        }
        if (starAnim) {
            starAnim->stop();
        }
        if (figerAnim) {
            figerAnim->stop();
            figerAnim->gameObject().setActive(false);
        }
        if (appraiseBtn) {
            appraiseBtn->setActive(true);
        }
    }
    isSelectStar = true;
    LightUpTo(star);
    curStar = star;
}

void UIAppraisePopup::OnAppraiseBtnClick() {
    if (curStar == kStars) {
        SDKManager::Instance().OpenReview();
    }
    PlayerInfoNew& profile = PlayerInfoNew::Instance();
    profile.IsAppraised(true);
    // Added in a wider type and then capped, since the sum may not fit an int: 2147483600 + 500 is
    // stored as 2147483647 instead of overflowing.
    const long long coins = static_cast<long long>(profile.amountOfCoins()) + kThankYouCoins;
    profile.amountOfCoins(static_cast<int>(std::min<long long>(coins, INT_MAX)));
    ScreenButtons::CloseTopPopup();
}

// Leaves the profile alone, so no coins are paid and the game is not marked as rated.
void UIAppraisePopup::OnCancelBtnClick() {
    ScreenButtons::CloseTopPopup();
}
