#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class UIButtonOverlayOff;

// Keeps the resume button off for a second after the application comes back, so that
// the touch that woke the phone does not also resume the run.
class ResumeButtonHelperNew : public engine::Component {
    ENGINE_COMPONENT(ResumeButtonHelperNew)

    static constexpr double kWakeSeconds = 1;

    void onApplicationPause(bool paused) override;
    void EnableButton() { buttonEnabled = true; }
    void DisableButton() { buttonEnabled = false; }
    bool isButtonEnabled() const { return buttonEnabled; }
    UIButtonOverlayOff* overlayHelper();

    bool buttonEnabled = true;

private:
    engine::Routine EnableAfterWake();
    engine::Ref<UIButtonOverlayOff> overlayHelper_;
};
