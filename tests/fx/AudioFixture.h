/*
 * Gives audio tests an engine without sound output and a clean set of the game's audio singletons.
 * The constructor points persistent data at a temporary folder, resets the global state and adds
 * the audio system; the destructor undoes this in reverse. Tests then call makePlayer(), which
 * makes the mixer first if there is none, and advance time with stepSeconds().
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/PersistentData.h"
#include "engine/io/SettingsStore.h"
#include "game/fx/AudioMixerController.h"
#include "game/fx/AudioPlayerNew.h"
#include "game/fx/SettingsNew.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// A scene with the game's mixer controller and a sound player built from the shipped sound
// folder, on the null audio back end, with a fresh settings store; 1/8 s frames.
class AudioFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;

    AudioFixture() {
        // Set before the reset, so that a settings store created from here on works in the
        // temporary folder.
        engine::PersistentData::setPath(dir.path());
        resetAudioState();
        engine.addSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    }
    ~AudioFixture() override {
        // The engine shuts down first, while the singletons its components may use still exist.
        engine.shutdown();
        resetAudioState();
        engine::PersistentData::resetPath();
    }

    static void resetAudioState() {
        AudioPlayerNew::ResetForTests();
        AudioMixerController::ResetForTests();
        SettingsNew::ResetForTests();
        engine::SettingsStore::resetInstance();
        engine::AudioMixer::clearCache();
        engine::AudioListener::setVolume(1);
    }

    AudioMixerController& makeMixer() {
        auto& go = engine.createObject("AudioMixer");
        mixer = &go.addComponent<AudioMixerController>();
        // One frame lets the controller start up before a player is made.
        engine.step(kDt);
        return *mixer;
    }

    // A configured entry with a fixed volume and pitch.
    static AudioClipInfoNew entry(const std::string& clip, float volume, bool loop = false) {
        AudioClipInfoNew info;
        info.clipPath = clip;
        // Equal limits leave a random choice no room, so tests can expect exact values.
        info.minVolume = info.maxVolume = volume;
        info.minPitch = info.maxPitch = 1;
        info.loop = loop;
        return info;
    }

    AudioPlayerNew& makePlayer(std::vector<AudioClipInfoNew> musics = {},
                               std::vector<AudioClipInfoNew> sounds = {}) {
        if (!mixer) {
            makeMixer();
        }
        auto& go = engine.createObject("AudioPlayer");
        // Kept inactive until the lists are filled, so that the player does not wake up with empty
        // ones.
        go.setActive(false);
        player = &go.addComponent<AudioPlayerNew>();
        player->musics = std::move(musics);
        player->sounds = std::move(sounds);
        go.setActive(true);
        return *player;
    }

    AudioPlayerNew& playerWithTwoMusics(float volumeA = 0.6f, float volumeB = 0.8f) {
        return makePlayer({entry("Audio/Music/newyork_avenue", volumeA, true),
                           entry("Audio/Music/paris_seine", volumeB, true)});
    }

    engine::AudioSource& music(const char* name) {
        // Needs a player made before and a name among its musics, as the result is dereferenced.
        return *AudioPlayerNew::GetAudioSource(name, player->musicSrcs);
    }

    void stepSeconds(float seconds) {
        // Rounds to the nearest frame: 0.5 s gives 4 frames, 0.3 s gives 2.4 and so 2.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        engine.stepFrames(frames, kDt);
    }

    TempDir dir;
    engine::Engine engine;
    AudioMixerController* mixer = nullptr;
    AudioPlayerNew* player = nullptr;
};
