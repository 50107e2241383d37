#pragma once

#include "game/run/ICharacterAttachmentNew.h"
#include "game/track/ActivePropNew.h"

#include <memory>

// The attachment bookkeeping every power-up attachment shares: the stop flag, the pause
// flag, the routine the collection steps and the record of its timer.
class PowerupAttachmentNew : public ICharacterAttachmentNew {
public:
    StopFlagNew Stop() const override { return stop_; }
    void Stop(StopFlagNew flag) override { stop_ = flag; }
    void Resume() override { paused_ = false; }
    engine::Routine& Current() override { return current_; }
    void Current(engine::Routine routine) override { current_ = std::move(routine); }
    void Pause() override { paused_ = true; }
    bool Paused() const override { return paused_; }
    void Paused(bool paused) override { paused_ = paused; }
    void Reset() override { paused_ = false; }

    std::shared_ptr<ActivePropNew> Powerup;

protected:
    // The record still has time and nobody asked the power-up to end.
    bool StillRunning() const {
        return Powerup && Powerup->LeftTime() > 0 && stop_ == StopFlagNew::DONT_STOP;
    }
    // The power-up ended because its time ran out (and not because it was stopped).
    bool TimedOut() const { return !Powerup || Powerup->LeftTime() <= 0; }
    // Registers the timer of a kind with the run statistics and counts the start.
    void RegisterTimer(PropTypeNew kind);
    // The runner's controller and trigger back on (a ride that ends in the menu).
    static void EnableCharacterColliders();
    // Stops the runner's stumble, as every power-up does when it starts.
    static void StopStumble();

    StopFlagNew stop_ = StopFlagNew::DONT_STOP;
    bool paused_ = false;
    engine::Routine current_;
};
