/*
 * Slides the hoverboard button between two positions and starts a ride when it is clicked. Events
 * drive it: a starting ride sends it out, a hard reset brings it back if boards remain, and a
 * change in stock rewrites the label. AnimatIn and AnimatOut just set the state and the clock;
 * update does the moving. A click hands the board to the run's attachments, and the board itself
 * is spent later, in HelmetNew::Prepare.
 */
#include "game/track/HelmetButtonHelpNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/core/PlayerInfoNew.h"
#include "game/run/CharacterAttachmentCollectionNew.h"
#include "game/run/GameNew.h"
#include "game/run/RunningNew.h"
#include "game/track/HelmetNew.h"

#include <algorithm>
#include <string>

ENGINE_REGISTER_COMPONENT(HelmetButtonHelpNew);

void HelmetButtonHelpBase::fields(engine::FieldVisitor& v) {
    v("target", target);
    v("onScreen", onScreen);
    v("offScreen", offScreen);
    v("amountLbl", amountLbl);
    v("duration", duration);
}

int HelmetButtonHelpNew::boardsInStock() {
    return PlayerInfoNew::Instance().GetUpgradeAmount(PropTypeNew::helmet);
}

engine::GameObject& HelmetButtonHelpNew::moved() {
    return target ? *target : gameObject();
}

void HelmetButtonHelpNew::awake() {
    helmet = &HelmetNew::Instance();
    if (auto* button = gameObject().getComponent<engine::UIButton>()) {
        clickHandle_ = button->clicked.subscribe([this] { OnClick(); });
    }
    Init();
}

// The board subscribed to is kept in helmet, because the handles belong to that instance alone and
// onDisable has to recognise it.
void HelmetButtonHelpNew::onEnable() {
    amountHandle_ = PlayerInfoNew::Instance().onPowerupAmountChanged.subscribe([this] { UpdateLabels(); });
    UpdateLabels();
    helmet = &HelmetNew::Instance();
    startHandle_ = helmet->OnStartHelmet.subscribe([this] { AnimatOut(); });
    resetHandle_ = helmet->OnHardReset.subscribe([this] {
        if (boardsInStock() > 0) {
            AnimatIn();
        }
    });
}

void HelmetButtonHelpNew::onDisable() {
    PlayerInfoNew::Instance().onPowerupAmountChanged.unsubscribe(amountHandle_);
    // The hoverboard may have been replaced (a test reset) since the subscriptions.
    HelmetNew& board = HelmetNew::Instance();
    if (&board == helmet) {
        board.OnStartHelmet.unsubscribe(startHandle_);
        board.OnHardReset.unsubscribe(resetHandle_);
    }
}

void HelmetButtonHelpNew::Init() {
    animatingState = AnimatingState::OffScreen;
    moved().transform().setLocalPosition(offScreen);
}

// Activation comes before AnimatIn, so an Init run by awake cannot undo the slide. A button
// already on screen stays put, since AnimatIn ignores that state.
void HelmetButtonHelpNew::Show() {
    const bool shown = PlayerInfoNew::Instance().tutorialStep() != 0 && boardsInStock() > 0;
    IsActive = shown;
    gameObject().setActive(shown);
    if (shown) {
        AnimatIn();
    }
}

void HelmetButtonHelpNew::AnimatIn() {
    if (animatingState == AnimatingState::AnimatingOut) {
        // Turning round mid-slide mirrors the clock so the button does not jump. With a duration
        // of 0.5 and 0.2 spent sliding out, it is 60% of the way towards onScreen; current becomes
        // 0.3, which is the same 60% on the way in.
        current = duration - current;
    } else if (animatingState == AnimatingState::OffScreen) {
        current = 0;
    } else {
        return;
    }
    animatingState = AnimatingState::AnimatingIn;
}

void HelmetButtonHelpNew::AnimatOut() {
    if (animatingState == AnimatingState::AnimatingIn) {
        current = duration - current;
    } else if (animatingState == AnimatingState::OnScreen) {
        current = 0;
    } else {
        return;
    }
    animatingState = AnimatingState::AnimatingOut;
}

void HelmetButtonHelpNew::update() {
    const bool in = animatingState == AnimatingState::AnimatingIn;
    if (!in && animatingState != AnimatingState::AnimatingOut) {
        return;
    }
    current += engine::Time::deltaTime();
    const glm::vec3& from = in ? offScreen : onScreen;
    const glm::vec3& to = in ? onScreen : offScreen;
    // A duration of zero would divide by zero, so it counts as finished and the slide ends within
    // one frame.
    const float t = duration > 0 ? std::clamp(current / duration, 0.0f, 1.0f) : 1.0f;
    moved().transform().setLocalPosition(from + t * (to - from));
    if (current >= duration) {
        animatingState = in ? AnimatingState::OnScreen : AnimatingState::OffScreen;
        moved().transform().setLocalPosition(to);
    }
}

void HelmetButtonHelpNew::UpdateLabels() {
    const int amount = boardsInStock();
    if (amountLbl) {
        amountLbl->setText(std::to_string(amount));
    }
    // An empty stock sends the button out, but a refilled one does not bring it back here; that
    // waits for OnHardReset or Show.
    if (amount == 0) {
        AnimatOut();
    }
}

void HelmetButtonHelpNew::OnClick() {
    GameNew* game = GameNew::Instance();
    // Rides start just from the running state, so a click during another state, such as a flight,
    // is ignored.
    if (!game || game->isDead || !dynamic_cast<RunningNew*>(game->CurrentState()) || boardsInStock() < 1) {
        return;
    }
    ICharacterAttachmentNew* board = game->Attachment().helmetAttachment;
    if (board && !game->Attachment().IsActive(board)) {
        game->Attachment().Add(*board);
    }
}
