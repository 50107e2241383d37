/*
 * Blinks by switching a renderer on and off against two stored times, the start and the end of the
 * next blink. Each update while animating compares the clock with them: before the start nothing
 * changes, between them the lids show, and from the end on they are hidden and a new pair is
 * drawn.
 */
#include "game/screens/AvatarEyeAnimationNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_COMPONENT(AvatarEyeAnimationNew);

void AvatarEyeAnimationNew::fields(engine::FieldVisitor& v) {
    v("closedEyes", closedEyes);
    v("blinkWaitTimeMin", blinkWaitTimeMin);
    v("blinkWaitTimeMax", blinkWaitTimeMax);
    v("blinkTime", blinkTime);
}

// Without a running engine the clock reads 0.
float AvatarEyeAnimationNew::now() {
    return engine::Engine::hasCurrent() ? static_cast<float>(engine::Engine::current().time().time) : 0.0f;
}

void AvatarEyeAnimationNew::showClosedEyes(bool show) {
    if (closedEyes && closedEyes->enabled() != show) {
        closedEyes->setEnabled(show);
    }
}

// At time 10 with a drawn wait of 2 and a blinkTime of 0.1, the lids show from 12 until 12.1.
void AvatarEyeAnimationNew::scheduleNextBlink() {
    waitForBlinkEndTime = now() + engine::Random::range(blinkWaitTimeMin, blinkWaitTimeMax);
    blinkEndTime = waitForBlinkEndTime + blinkTime;
}

void AvatarEyeAnimationNew::StartAnimatingEyes() {
    scheduleNextBlink();
    animating = true;
}

void AvatarEyeAnimationNew::StopAnimatingEyes() {
    animating = false;
    showClosedEyes(false);
}

// Only moves the stored times, so it shows nothing unless the eyes are animating.
void AvatarEyeAnimationNew::ForceBlink() {
    waitForBlinkEndTime = now();
    blinkEndTime = waitForBlinkEndTime + blinkTime;
}

void AvatarEyeAnimationNew::ChangeMat(const std::shared_ptr<engine::Material>& material) {
    if (closedEyes) {
        closedEyes->setSharedMaterial(material);
    }
}

void AvatarEyeAnimationNew::update() {
    if (!animating) {
        showClosedEyes(false);
        return;
    }
    UpdateEyeBlinking();
}

void AvatarEyeAnimationNew::UpdateEyeBlinking() {
    if (!closedEyes) {
        return;
    }
    if (blinkWaitTimeMin > blinkWaitTimeMax) {
        engine::Log::error(
            "AvatarEyeAnimationNew: You need to make blinkWaitTimeMax larger then or equal blinkWaitTimeMin");
        return;
    }
    const float t = now();
    if (t < waitForBlinkEndTime) {
        return;
    }
    if (t < blinkEndTime) {
        showClosedEyes(true);
        return;
    }
    // A frame that jumps past the whole interval lands here directly, and that blink is never
    // shown.
    showClosedEyes(false);
    scheduleNextBlink();
}
