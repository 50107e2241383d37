#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fx/SoundLoopNew.h"

#include <memory>
#include <string>

// The background loop: clear at the in-game volume during a run, muffled by its low-pass
// filter and quieter in the menu. Jingles dip it with MusicFader; a clip change asked for
// while it fades down waits until the pause after it.
class IngameLoopNew : public engine::Component, public SoundLoopNew {
    ENGINE_COMPONENT(IngameLoopNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void Play() override;
    void Stop() override;
    void ChangeAudioClip(const std::shared_ptr<engine::AudioClip>& clip);
    void ResetAudioClip();
    void setNextClip();
    void UpdateBackgroundMusic();
    // The listener follows the sound switch: heard when on, silent when off.
    void SetGameSoundVolume();
    // Down over fadeDownTime, a pause, the waiting clip, then up to ingameMusicVolume.
    engine::Routine MusicFader(float fadeupTime, float pauseTime);
    // Up toward ingameMusicVolume from wherever the volume is.
    engine::Routine MusicFader(float fadeupTime);

    float musicVolume = 0;
    engine::Ref<engine::AudioSource> backgroundMusic;
    std::shared_ptr<engine::AudioClip> nextClip;
    std::string bgclipPath;
    std::shared_ptr<engine::AudioClip> bgclip;
    bool infading = false;
    float menuMusicVolume = 0.3f;
    bool hasPlayedIntro = false;
    float fadeDownTime = 0.5f;
    float ingameMusicVolume = 0.3f;

private:
    void switchTo(const std::shared_ptr<engine::AudioClip>& clip);
    engine::Ref<engine::AudioLowPassFilter> filter_;
};
