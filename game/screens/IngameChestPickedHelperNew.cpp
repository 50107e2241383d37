/*
 * Plays the chest notice and raises OnPickedChest once its delay has passed. Show makes the notice
 * visible and starts the Showing routine, which plays the icon clip with its particles, then the
 * background clip with the new count, and then hides everything. Check runs alongside the clips
 * and adds up frame time, and hasPlayAction limits each completed pass to one event.
 */
#include "game/screens/IngameChestPickedHelperNew.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/run/GameStatsNew.h"

#include <bit>
#include <string>

ENGINE_REGISTER_COMPONENT(IngameChestPickedHelperNew);

namespace {

// The length of the clip an animation plays by default; 0 without one.
float clipLength(engine::Animation* anim) {
    // A length of 0 makes the matching wait in Showing end without a single pass.
    if (!anim) {
        return 0;
    }
    const engine::AnimationState* state = anim->state(anim->clip);
    return state ? state->length() : 0.0f;
}

} // namespace

void IngameChestPickedHelperNew::fields(engine::FieldVisitor& v) {
    v("iconAnim", iconAnim);
    v("followPs", followPs);
    v("delay", delay);
    v("numberLbl", numberLbl);
    v("bgAnim", bgAnim);
    v("boxSprite", boxSprite);
    v("visual", visual);
}

void IngameChestPickedHelperNew::awake() {
    ResetLabel();
    SetVisible(false);
}

void IngameChestPickedHelperNew::ResetLabel() {
    if (numberLbl) {
        numberLbl->setText("0");
    }
}

void IngameChestPickedHelperNew::Hide() {
    if (boxSprite) {
        boxSprite->setEnabled(false);
    }
    SetVisible(false);
}

void IngameChestPickedHelperNew::Show() {
    if (boxSprite) {
        boxSprite->setEnabled(true);
    }
    SetVisible(true);
    // Each set bit counts as one chest, so a value of binary 101 gives 2. The cast is needed
    // because popcount accepts only unsigned types.
    count = std::popcount(static_cast<unsigned>(GameStatsNew::Instance().chestPickups()));
    // The label starts one lower and is raised when the background clip starts: for two chests it
    // reads x1, then x2.
    ShowCount(count - 1);
    // Two routines running at once would both advance frame and share hasPlayAction, so the
    // earlier one is stopped first.
    stopRoutine(showing_);
    showing_ = startRoutine(Showing());
}

engine::Routine IngameChestPickedHelperNew::Showing() {
    frame = 0;
    hasPlayAction = false;
    if (iconAnim) {
        iconAnim->play();
    }
    Check();
    co_await engine::nextFrame();
    if (followPs) {
        followPs->play();
    }
    // Copies the local position unchanged, so the particles sit on the icon only if both parents
    // share the same frame of reference.
    auto followIcon = [this] {
        if (followPs && iconAnim) {
            followPs->transform().setLocalPosition(iconAnim->transform().localPosition());
        }
    };
    for (float t = 0, length = clipLength(iconAnim.get()); t < length; t += engine::Time::deltaTime()) {
        followIcon();
        Check();
        co_await engine::nextFrame();
    }
    // The loop last copied the position one frame ago; this catches the icon's latest one.
    followIcon();
    if (bgAnim) {
        bgAnim->play();
    }
    ShowCount(count);
    for (float t = 0, length = clipLength(bgAnim.get()); t < length; t += engine::Time::deltaTime()) {
        Check();
        co_await engine::nextFrame();
    }
    Hide();
    // The chest event keeps its time even when the clips are shorter than the delay.
    while (!hasPlayAction && frame < delay) {
        frame += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    // Check may have raised the event during the clips, in which case this is skipped.
    if (!hasPlayAction) {
        hasPlayAction = true;
        OnPickedChest.raise();
    }
}

void IngameChestPickedHelperNew::Check() {
    if (hasPlayAction) {
        return;
    }
    // With a delay of 0.5 and frames of 0.2 seconds, the event comes on the third call, at 0.6.
    frame += engine::Time::deltaTime();
    if (frame >= delay) {
        hasPlayAction = true;
        OnPickedChest.raise();
    }
}

void IngameChestPickedHelperNew::SetVisible(bool visible) {
    if (visual) {
        visual->setActive(visible);
    }
}

void IngameChestPickedHelperNew::ShowCount(int value) {
    if (numberLbl) {
        numberLbl->setText("x" + std::to_string(value));
    }
}
