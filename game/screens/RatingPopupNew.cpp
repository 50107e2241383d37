/*
 * Runs a five-star rating popup in which one clip draws all the stars and is stopped part way.
 * Show freezes the clip at speed 0 and hides the submit button. A star click restarts the clip and
 * PlayTo lets it run for that star's share, then freezes it, shows the button and refreshes the
 * labels. isInAni blocks further clicks while the stars fill.
 */
#include "game/screens/RatingPopupNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/Strings.h"
#include "game/screens/ScreenButtons.h"

ENGINE_REGISTER_COMPONENT(RatingPopupNew);

namespace {
// Three stars or fewer is a low rating.
constexpr int kHighestLowStar = 3;
// Tied to the size of the stars array and to the digits starNumber accepts.
constexpr int kStars = 5;

// Accepts exactly "star1" to "star5"; names such as "star6" or "star10" give 0.
int starNumber(std::string_view star) {
    if (star.size() == 5 && star.substr(0, 4) == "star" && star[4] >= '1' && star[4] <= '5') {
        return star[4] - '0';
    }
    return 0;
}
} // namespace

void RatingPopupNew::fields(engine::FieldVisitor& v) {
    UIBaseScreenBase::fields(v);
    v("titleLbl", titleLbl);
    v("descripeLbl", descripeLbl);
    v("rateLbl", rateLbl);
    v("SubmitButton", SubmitButton);
    v("star1", stars[0]);
    v("star2", stars[1]);
    v("star3", stars[2]);
    v("star4", stars[3]);
    v("star5", stars[4]);
    v("rateStarAni", rateStarAni);
}

float RatingPopupNew::ShareOfClip(std::string_view star) {
    return static_cast<float>(starNumber(star)) / kStars;
}

void RatingPopupNew::Init() {
    UIBaseScreenNew::Init();
    engine::Ref<RatingPopupNew> me(this);
    for (const auto& star : stars) {
        auto* button = star ? star->getComponent<engine::UIButton>() : nullptr;
        if (!button) {
            continue;
        }
        // Copied into the handler by value, since the click comes long after this loop has ended.
        const std::string name = star->name();
        button->clicked.subscribe([me, name] {
            if (me) {
                me->OnStarClick(name);
            }
        });
    }
    ScreenButtons::OnClick(SubmitButton ? SubmitButton->getComponent<engine::UIButton>() : nullptr, *this,
                           &RatingPopupNew::OkClicked);
}

void RatingPopupNew::Show() {
    UIBaseScreenNew::Show();
    isInAni = false;
    if (SubmitButton) {
        SubmitButton->setActive(false);
    }
    if (rateStarAni) {
        rateStarAni->stop();
        rateStarAni->play();
    }
    // Comes after play(), so the clip is playing but does not advance until a star is clicked.
    SetSpeed(0);
    isLowStar = true;
    RefreshLabels(isLowStar);
}

void RatingPopupNew::RefreshLabels(bool low) {
    if (titleLbl) {
        titleLbl->setText(Strings::Get(LanguageKey::UI_POPUP_RATE_TITLE));
    }
    if (descripeLbl) {
        descripeLbl->setText(Strings::Get(LanguageKey::UI_POPUP_RATE_CONTENT));
        // The description is hidden for a low rating, which is also the state Show begins with.
        descripeLbl->gameObject().setActive(!low);
    }
    if (rateLbl) {
        rateLbl->setText(Strings::Get(LanguageKey::UI_POPUP_RATE_BUTTON_GOOD));
    }
}

void RatingPopupNew::SetSpeed(float speed) {
    if (engine::AnimationState* state = rateStarAni ? rateStarAni->state(rateStarAni->clip) : nullptr) {
        state->speed = speed;
    }
}

float RatingPopupNew::ClipLength() const {
    const engine::AnimationState* state = rateStarAni ? rateStarAni->state(rateStarAni->clip) : nullptr;
    return state ? state->length() : 0.0f;
}

void RatingPopupNew::OnStarClick(std::string_view star) {
    if (isInAni) {
        return;
    }
    // Restarting makes the stars fill from none on every accepted click, also when a lower star
    // follows a higher one.
    if (rateStarAni) {
        rateStarAni->stop();
        rateStarAni->play();
    }
    SetSpeed(1);
    // For a 2-second clip, "star3" plays 2 * 3 / 5 = 1.2 seconds and counts as low, while "star4"
    // plays 1.6 seconds and does not.
    startRoutine(PlayTo(ClipLength() * ShareOfClip(star), starNumber(star) <= kHighestLowStar));
}

engine::Routine RatingPopupNew::PlayTo(float seconds, bool low) {
    isInAni = true;
    float played = 0;
    // Adds up frame times, so the clip may run past its mark by part of a frame. With no clip,
    // seconds is 0 and the button shows at once.
    while (played < seconds) {
        co_await engine::nextFrame();
        played += engine::Time::deltaTime();
    }
    if (SubmitButton) {
        SubmitButton->setActive(true);
    }
    isInAni = false;
    isLowStar = low;
    RefreshLabels(low);
    SetSpeed(0);
}

void RatingPopupNew::OkClicked() {
    if (SubmitButton) {
        SubmitButton->setActive(false);
    }
    ScreenButtons::CloseTopPopup();
}
