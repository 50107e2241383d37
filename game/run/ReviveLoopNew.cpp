/*
 * Creates an audio source for the revive sound on awake and lets Play() and Stop() drive it.
 */
#include "game/run/ReviveLoopNew.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(ReviveLoopNew);

void ReviveLoopNew::fields(engine::FieldVisitor& v) {
    v("reviveSound", reviveSound);
    v("reviveVolume", reviveVolume);
    v("revivePauseTime", revivePauseTime);
    v("reviveFadeUpTime", reviveFadeUpTime);
}

void ReviveLoopNew::awake() {
    auto& source = gameObject().addComponent<engine::AudioSource>();
    if (!reviveSound.empty()) {
        source.setClip(engine::AudioClip::load(reviveSound));
    }
    // Copied once here, so a later change to reviveVolume does not reach the source.
    source.volume = reviveVolume;
    // The sound has to wait for Play().
    source.playOnAwake = false;
    source.spatialBlend = 0.5f;
    reviveSource = &source;
}

void ReviveLoopNew::Play() {
    if (reviveSource) {
        reviveSource->play();
    }
}

void ReviveLoopNew::Stop() {
    // Stopping a sound that is not playing does nothing.
    if (reviveSource && reviveSource->isPlaying()) {
        reviveSource->stop();
    }
}
