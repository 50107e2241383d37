/*
 * Plays the counting tick and the VIP sound through one audio source that awake creates.
 * PlayCoinSound sets the pitch exponent and starts TickLoop, which reads count and playScore
 * afresh on every step, so later calls steer a running loop. StopScoreSound only clears playScore;
 * the loop notices at its next check.
 */
#include "game/fx/ScoreCounterSoundPlayerNew.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(ScoreCounterSoundPlayerNew);

namespace {
std::shared_ptr<engine::AudioClip> clipOrNone(const std::string& path) {
    return path.empty() ? nullptr : engine::AudioClip::load(path);
}
} // namespace

void ScoreCounterSoundPlayerBase::fields(engine::FieldVisitor& v) {
    v("scoreSound", scoreSound);
    v("vipSound", vipSound);
    v("volume", volume);
    v("stepDelay", stepDelay);
}

void ScoreCounterSoundPlayerBase::awake() {
    if (scoreSource) {
        return;
    }
    auto& source = gameObject().addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.volume = volume;
    source.spatialBlend = 0;
    source.setClip(clipOrNone(scoreSound));
    scoreSource = engine::Ref<engine::AudioSource>(&source);
}

// The stopped routine does not reach its own last line, so the flag is cleared here; left set, it
// would keep PlayCoinSound from starting a loop again.
void ScoreCounterSoundPlayerBase::onDisable() {
    loopRunning_ = false;
    playScore = false;
}

void ScoreCounterSoundPlayerBase::PlayCoinSound(float countFactor) {
    // The VIP sound leaves its own clip in the shared source, so the score clip is put back first.
    if (scoreSource) {
        scoreSource->setClip(clipOrNone(scoreSound));
    }
    count = countFactor;
    // Set also while the loop runs: a stop asked for before its next step is taken back
    // and the one loop goes on, rather than a second loop ticking beside it.
    playScore = true;
    if (!loopRunning_) {
        startRoutine(TickLoop());
    }
}

void ScoreCounterSoundPlayerBase::StopScoreSound() {
    playScore = false;
}

void ScoreCounterSoundPlayerBase::PlayVipSound() {
    if (scoreSource) {
        scoreSource->setClip(clipOrNone(vipSound));
        scoreSource->play();
    }
}

void ScoreCounterSoundPlayerBase::StopVipSound() {
    if (scoreSource) {
        scoreSource->stop();
    }
}

void ScoreCounterSoundPlayerBase::tick(float pitch) {
    lastPitch_ = pitch;
    ++ticks_;
    if (scoreSource) {
        scoreSource->pitch = pitch;
        scoreSource->stop();
        scoreSource->play();
    }
}

engine::Routine ScoreCounterSoundPlayerBase::TickLoop() {
    loopRunning_ = true;
    while (playScore) {
        // Each unit of count is one octave: 0 gives pitch 1, 0.5 about 1.41, and 1 gives 2, the
        // pitch of the closing tick.
        tick(std::pow(2.0f, count));
        co_await engine::seconds(stepDelay);
    }
    tick(2.0f);
    loopRunning_ = false;
}
