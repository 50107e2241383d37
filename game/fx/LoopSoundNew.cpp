/*
 * Builds an audio source from the settings a subclass supplies, then starts and stops it on
 * request. Play also runs a fader on the background loop, found through the sound manager; with no
 * manager or no loop the sound plays without it.
 */
#include "game/fx/LoopSoundNew.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/fx/IngameLoopNew.h"
#include "game/fx/SoundManagerNew.h"

void LoopSoundNew::awake() {
    // Read once here, so a volume field changed after waking does not reach the source.
    const Settings s = settings();
    auto& audio = gameObject().addComponent<engine::AudioSource>();
    audio.playOnAwake = false;
    audio.setClip(clipPath.empty() ? nullptr : engine::AudioClip::load(clipPath));
    audio.volume = s.volume;
    audio.loop = s.loop;
    audio.spatialBlend = s.spatialBlend;
    source = engine::Ref<engine::AudioSource>(&audio);
}

IngameLoopNew* LoopSoundNew::ingame() {
    SoundManagerNew* manager = SoundManagerNew::Instance();
    return manager ? manager->ingame.get() : nullptr;
}

void LoopSoundNew::playSource() {
    if (source) {
        source->play();
    }
}

void LoopSoundNew::fade(IngameLoopNew& loop) {
    // The fader comes from the background loop, but the routine is started on this component.
    startRoutine(loop.MusicFader(fadeUpTime, pauseTime));
}

void LoopSoundNew::Play() {
    playSource();
    if (IngameLoopNew* loop = ingame()) {
        fade(*loop);
    }
}

void LoopSoundNew::Stop() {
    if (source && source->isPlaying()) {
        source->stop();
    }
}
