#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fx/AudioClipInfoNew.h"
#include "game/fx/AudioSoundRecycleNew.h"

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

// The one component through which the game plays its sounds and music, by clip name.
// When built it makes a source for every configured sound and music entry and for every
// clip under "Audio/Sound", routed to the mixer's Sound or Music group. A sound plays on
// its own source (one voice per clip) or, where plays overlap, on a copy from a per-clip
// pool of at most 20. One music source is current at a time: switched at once, faded in,
// cross-faded, or ducked under a jingle; it stops and resumes at its place when the
// application pauses. A name without a source plays nothing.
class AudioPlayerNew : public engine::Component {
    ENGINE_COMPONENT(AudioPlayerNew)

    static constexpr const char* kSoundFolder = "Audio/Sound";
    static constexpr const char* kCoinSound = "mirva_Qx_coin";
    static constexpr const char* kDodgeSound = "mirva_Qx_run_dodge";

    // The scene's player; null before one is built.
    static AudioPlayerNew* Instance();
    // The scene's player, or a player without sources (every request does nothing) when the
    // scene has none, so callers need not check.
    static AudioPlayerNew& instance();
    static void ResetForTests();

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    // Music.
    void PlayMusic(const std::string& name, float fadeupTime);
    void PlayMusic(const std::string& name, float fadeDownTime, float pauseTime, float fadeupTime);
    void PlayMusic(const std::string& name, bool restart);
    void PlayMusic(engine::AudioSource* music, bool restart);
    void PlayMusicFade(engine::AudioSource* music, float fadeupTime);
    void PlayMusicFade(engine::AudioSource* music, float fadeDownTime, float pauseTime, float fadeupTime);

    // Sounds on their own source.
    void PlaySound(const std::string& name, bool restart);
    void PlaySound(engine::AudioSource* source, bool restart);
    void PlaySound(const std::string& name, float delay, bool restart);
    void PlaySoundDelay(engine::AudioSource* source, float delay, bool restart);
    void PlaySoundNoStop(const std::string& name, bool restart);
    void PlaySound(const std::string& name, float fadeDownTime, float pauseTime, float fadeupTime);
    void PlaySoundFade(engine::AudioSource* source, float fadeDownTime, float pauseTime, float fadeupTime);
    void StopSound(const std::string& name);
    void StopSound(engine::AudioSource* source);
    void PauseSound(const std::string& name);
    void PauseSound(engine::AudioSource* source);
    void StopSoundDelay(engine::AudioSource* source, float delay);
    bool IsPlaying(const std::string& name) const;
    bool IsPlaying(const engine::AudioSource* source) const;
    void Loop(const std::string& name);
    engine::AudioSource* GetAudioSource(std::string_view name) const;
    // The current music's clip name; "" when none.
    std::string CurrentMusicName() const;
    static engine::AudioSource* GetAudioSource(std::string_view soundName,
                                               const std::vector<engine::Ref<engine::AudioSource>>& list);

    // Positioned one-shots on pooled copies.
    void PlaySound(const std::string& name, float pitch, glm::vec3 position);
    void PlaySound(const std::string& name, glm::vec3 position);
    void PlaySoundASR(engine::AudioSource* source, glm::vec3 position);
    void PlaySoundASR(engine::AudioSource* source, float pitch, glm::vec3 position);
    void PlaySound(const std::string& name, float delay, float pitch, glm::vec3 position);
    void PlaySoundASRDelay(engine::AudioSource* source, float delay, float pitch, glm::vec3 position);
    void WarmUp(const std::string& name);
    AudioSoundRecycleNew* GetOrNewAudioSourceRecycle(const std::string& name);
    AudioSoundRecycleNew* GetOrNewAudioSourceRecycle(engine::AudioSource* source);
    AudioSoundRecycleNew* GetAudioSourceRecycle(std::string_view name) const;
    AudioSoundRecycleNew* AddAudioSourceRecycle(engine::AudioSource* source);
    AudioSoundRecycleNew* AddAudioSourceRecycle(const std::string& name);

    // State, in the order the player keeps it.
    float currentMusicAudioSourceTime = 0;
    bool audioPlayPaused = false;
    std::vector<AudioClipInfoNew> musics;
    float musicVolumnRateWithSound = 1;
    std::vector<engine::Ref<engine::AudioSource>> musicSrcs;
    float currentMusicMaxVolume = 1;
    std::vector<AudioClipInfoNew> sounds;
    bool isFading = false;
    std::vector<engine::Ref<engine::AudioSource>> soundSrcs;
    engine::Ref<engine::AudioSource> currentMusicAudioSource;
    std::vector<engine::Ref<AudioSoundRecycleNew>> audioSoundRecycles;

private:
    engine::GameObject& childOrNew(const char* name, bool& existed);
    engine::AudioSource& makeSource(engine::GameObject& parent,
                                    const std::shared_ptr<engine::AudioClip>& clip);
    void buildFromRecords(const char* child, const std::vector<AudioClipInfoNew>& records,
                          std::vector<engine::Ref<engine::AudioSource>>& out, bool music);
    void buildSoundFolder();
    engine::AudioSource* music(std::string_view name) const;
    // Puts the current music back to its full volume and stops it.
    void stopCurrentMusic();
    void makeCurrent(engine::AudioSource& source);

    engine::Routine stopTimer(engine::Ref<engine::AudioSource> source, float length);
    engine::Routine delayedPlay(engine::Ref<engine::AudioSource> source, float delay, bool restart);
    engine::Routine oneShot(engine::Ref<AudioSoundRecycleNew> pool, engine::Ref<engine::AudioSource> source,
                            float delay, float pitch, glm::vec3 position);
    engine::Routine fadeIn(float fadeupTime);
    engine::Routine crossFade(engine::Ref<engine::AudioSource> next, float fadeDownTime, float pauseTime,
                              float fadeupTime);
    engine::Routine duck(float fadeDownTime, float pauseTime, float fadeupTime);
    engine::Routine fadeCurrent(float from, float to, float seconds);

    engine::Ref<engine::GameObject> recycleRoot_;
};
