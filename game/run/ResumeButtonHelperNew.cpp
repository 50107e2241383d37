/*
 * Turns the resume button off whenever the application pauses or returns, and runs a routine that
 * turns it on again after the wake delay.
 */
#include "game/run/ResumeButtonHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui_framework/UIButtonOverlayOff.h"

ENGINE_REGISTER_COMPONENT(ResumeButtonHelperNew);

UIButtonOverlayOff* ResumeButtonHelperNew::overlayHelper() {
    if (!overlayHelper_) {
        overlayHelper_ = gameObject().getComponent<UIButtonOverlayOff>();
    }
    return overlayHelper_.get();
}

void ResumeButtonHelperNew::onApplicationPause(bool paused) {
    buttonEnabled = false;
    if (!paused) {
        // Ends an older wait first: with returns at 0 s and 0.5 s, the first routine would
        // otherwise enable the button at 1 s instead of 1.5 s.
        stopAllRoutines();
        startRoutine(EnableAfterWake());
    }
}

engine::Routine ResumeButtonHelperNew::EnableAfterWake() {
    // Real time: the run is paused (time scale 0) while the button waits.
    const double resumedAt = engine::Time::realtimeSinceStartup();
    while (true) {
        co_await engine::endOfFrame();
        if (engine::Time::realtimeSinceStartup() - resumedAt >= kWakeSeconds) {
            buttonEnabled = true;
            co_return;
        }
    }
}
