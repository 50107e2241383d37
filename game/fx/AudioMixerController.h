#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

// Applies the sound and music switches to the game's mixer: every sound and music source
// is routed into the "Sound" or "Music" group, and a switch moves that group's exposed
// level between its on and off decibels. One per process; it outlives scene loads.
class AudioMixerController : public engine::Component {
    ENGINE_COMPONENT(AudioMixerController)

    static constexpr float kSoundOnDb = 25;
    static constexpr float kMusicOnDb = 20;
    static constexpr float kMasterOnDb = -20;
    static constexpr float kOffDb = -80;

    static AudioMixerController* Instance();
    static void ResetForTests();

    void fields(engine::FieldVisitor& v) override { v("audioMixer", audioMixerPath); }
    void awake() override;
    void start() override;
    void onDestroy() override;

    void SetSoundVolume(bool on);
    void SetMusicVolume(bool on);
    void SetMasterVolume(bool on);
    // A missing source, or a mixer without the group, leaves the source as it is.
    void AddSoundGroup(engine::AudioSource* source) const;
    void AddMusicGroup(engine::AudioSource* source) const;

    // The mixer resource ("Audio/GameMixer").
    std::string audioMixerPath = "Audio/GameMixer";
    std::shared_ptr<engine::AudioMixer> audioMixer;
    std::shared_ptr<engine::AudioMixerGroup> soundGroup;
    std::shared_ptr<engine::AudioMixerGroup> musicGroup;

private:
    void findGroups();
    void set(const char* parameter, float db);
};
