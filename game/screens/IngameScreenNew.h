#pragma once

#include "game/ui_framework/UIBaseScreenNew.h"

// The in-run display as far as the revive needs it: the resume count-down. The in-run
// display's score, coins and buttons extend this screen.
class IngameScreenNew : public UIBaseScreenNew {
    ENGINE_COMPONENT(IngameScreenNew)

    static constexpr const char* kName = "IngameUI";
    // The count runs faster than real seconds so that the player is not kept waiting.
    static constexpr float kCountSpeed = 1.75f;

    // Pauses the run and counts from 3; the run goes on when the count passes 0.
    void CountDown();
    bool IsCountingDown() const { return _isCountingDown; }
    float CountdownSeconds() const { return _countdownSeconds; }

    void update() override;

private:
    float _countdownSeconds = 0;
    bool _isCountingDown = false;
    bool mTimeStarted = false;
    double mTimeStart = 0;
};
