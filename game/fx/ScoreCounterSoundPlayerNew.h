#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

// The rising tick of a count-up: a loop that restarts the tick every `stepDelay` seconds
// at pitch 2^count, and ends with one tick at pitch 2 once told to stop. It has a source
// of its own, flat and outside the mixer groups, so the tick is heard the same wherever
// the screen sits.
class ScoreCounterSoundPlayerBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    // A hidden screen stops its routines: the loop is over with them.
    void onDisable() override;

    // Starts the tick loop, or only changes its pitch exponent when it already runs.
    void PlayCoinSound(float countFactor);
    // The loop plays one closing tick and ends.
    void StopScoreSound();
    void PlayVipSound();
    void StopVipSound();

    // Clip resources ("Audio/Sound/mirva_Qx_coin").
    std::string scoreSound;
    std::string vipSound;
    float volume = 0.3f;
    float stepDelay = 0.0625f;
    float count = 0;
    engine::Ref<engine::AudioSource> scoreSource;
    bool playScore = false;

    // Ticks played since the component was made, and the pitch of the last (tests and tools).
    int TicksPlayed() const { return ticks_; }
    float LastTickPitch() const { return lastPitch_; }
    bool LoopRunning() const { return loopRunning_; }

private:
    engine::Routine TickLoop();
    void tick(float pitch);

    bool loopRunning_ = false;
    int ticks_ = 0;
    float lastPitch_ = 0;
};

// The kind placed on the game-over screen.
class ScoreCounterSoundPlayerNew : public ScoreCounterSoundPlayerBase {
    ENGINE_COMPONENT(ScoreCounterSoundPlayerNew)
};
