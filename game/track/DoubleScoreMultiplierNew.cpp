/*
 * Turns the profile's double-score flag on for as long as the power-up runs. Begain calls Prepare,
 * waits frame by frame and then calls End.
 */
#include "game/track/DoubleScoreMultiplierNew.h"

#include "game/core/PlayerInfoNew.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/run/GameStatsNew.h"
#include "game/track/PowerupTallyNew.h"

#include <memory>

namespace {
std::unique_ptr<DoubleScoreMultiplierNew>& slot() {
    static std::unique_ptr<DoubleScoreMultiplierNew> instance;
    return instance;
}
} // namespace

DoubleScoreMultiplierNew& DoubleScoreMultiplierNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<DoubleScoreMultiplierNew>();
    }
    return *slot();
}

void DoubleScoreMultiplierNew::ResetInstance() {
    slot().reset();
}

// The flag lives in the profile and not in this object, so it has to be cleared here too for a
// routine that never reached End.
void DoubleScoreMultiplierNew::Reset() {
    paused_ = false;
    PlayerInfoNew::Instance().doubleScore(false);
}

void DoubleScoreMultiplierNew::Prepare() {
    GameStatsNew& stats = GameStatsNew::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    paused_ = false;
    stop_ = StopFlagNew::DONT_STOP;
    RegisterTimer(PropTypeNew::doubleMultiplier);
    PowerupTallyNew::Count("doubleMultiplier");
    PlayerInfoNew::Instance().doubleScore(true);
}

// The flag goes off however the power-up ended; the sound is kept for a time that ran out.
void DoubleScoreMultiplierNew::End() {
    PlayerInfoNew::Instance().doubleScore(false);
    if (TimedOut()) {
        AudioPlayerNew::instance().PlaySound("mirva_Qx_powerDown", true);
    }
}

engine::Routine DoubleScoreMultiplierNew::Begain() {
    Prepare();
    while (StillRunning()) {
        co_await engine::nextFrame();
    }
    End();
}
