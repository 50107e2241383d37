/*
 * Turns on/off switches into decibel levels on the mixer and hands its groups to audio sources.
 * awake publishes this component through slot(), loads the mixer and finds the groups, so sources
 * can be routed from then on; start then reads the options from SettingsNew and applies them to
 * sound and music. Without a mixer, the level calls do nothing.
 */
#include "game/fx/AudioMixerController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/fx/SettingsNew.h"

ENGINE_REGISTER_COMPONENT(AudioMixerController);

namespace {
engine::Ref<AudioMixerController>& slot() {
    static engine::Ref<AudioMixerController> s;
    return s;
}
} // namespace

AudioMixerController* AudioMixerController::Instance() {
    return slot().get();
}

void AudioMixerController::ResetForTests() {
    slot().reset();
}

void AudioMixerController::awake() {
    slot() = engine::Ref<AudioMixerController>(this);
    if (engine::Engine::hasCurrent() && !gameObject().parent()) {
        engine::Engine::current().dontDestroyOnLoad(gameObject());
    }
    // A mixer assigned before awake wins over the path.
    if (!audioMixer && !audioMixerPath.empty()) {
        audioMixer = engine::AudioMixer::load(audioMixerPath);
    }
    // The sound player routes its sources while it is built, which may be before start.
    findGroups();
}

void AudioMixerController::start() {
    // InitSetting runs before the two options are read; the master level is not set here.
    SettingsNew::Instance().InitSetting();
    SetSoundVolume(SettingsNew::Instance().OptionSound());
    SetMusicVolume(SettingsNew::Instance().OptionMusic());
    findGroups();
}

void AudioMixerController::onDestroy() {
    // A later awake may have put another controller in the slot, and destroying this one must not
    // clear that.
    if (slot().get() == this) {
        slot().reset();
    }
}

void AudioMixerController::findGroups() {
    if (!audioMixer) {
        return;
    }
    soundGroup = audioMixer->findGroup("Sound");
    musicGroup = audioMixer->findGroup("Music");
}

// SetSoundVolume(false), for example, arrives here as "Sound" and -80.
void AudioMixerController::set(const char* parameter, float db) {
    if (audioMixer) {
        audioMixer->setFloat(parameter, db);
    }
}

void AudioMixerController::SetSoundVolume(bool on) {
    set("Sound", on ? kSoundOnDb : kOffDb);
}

void AudioMixerController::SetMusicVolume(bool on) {
    set("Music", on ? kMusicOnDb : kOffDb);
}

void AudioMixerController::SetMasterVolume(bool on) {
    set("Master", on ? kMasterOnDb : kOffDb);
}

void AudioMixerController::AddSoundGroup(engine::AudioSource* source) const {
    if (source && soundGroup) {
        source->outputAudioMixerGroup = soundGroup;
    }
}

void AudioMixerController::AddMusicGroup(engine::AudioSource* source) const {
    if (source && musicGroup) {
        source->outputAudioMixerGroup = musicGroup;
    }
}
