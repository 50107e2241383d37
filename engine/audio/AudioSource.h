#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// Plays a clip at its object's position. Settings are plain fields the audio system
// reads every frame; play, stop and pause take effect at once. Without an audio
// system the source keeps its state but nothing advances.
//
// Serialised as: "clip" (a resource path such as "Audio/Sound/coin"), "output" (a
// mixer resource and group, "Audio/GameMixer/Sound"), and the settings below.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)

    AudioSource();
    ~AudioSource() override;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool bypassEffects = false;
    // 0 plays flat (as if at the listener), 1 fully at the object's position.
    float spatialBlend = 0;
    // 0 is the most important, 256 the least; kept for the mixer, not enforced.
    int priority = 128;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the source.
    void setClip(std::shared_ptr<AudioClip> clip);

    // From the current position when stopped (0 unless set), else from the start.
    void play();
    void stop();
    void pause();
    void unPause();
    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }

    // Play position in seconds of the clip (at pitch 1) and in sample frames.
    float time() const { return static_cast<float>(head_); }
    void setTime(float seconds);
    int timeSamples() const;
    void setTimeSamples(int samples);

    // Plays a clip over whatever this source plays, at its settings, without
    // changing its clip or play state.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    // The gain the source is mixed at: volume, mute and the mixer groups above it
    // (the listener's volume applies on top).
    float effectiveVolume() const;
    // Playback rate actually used (pitch clamped to [0, 3]).
    float effectivePitch() const;
    float effectiveLowpassCutoff() const;
    glm::vec3 position() const;

    // Every live source, in creation order (what the audio system mixes).
    static const std::vector<AudioSource*>& all();
    // The live sources that may be sounding: playing (paused too) or with one-shots
    // under way, in no set order. Sources that fell silent leave it when the back end
    // next advances.
    static const std::vector<AudioSource*>& sounding();

private:
    friend class NullAudioBackend;
    friend class OpenAlAudioBackend;
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        double head = 0;
        std::uint32_t voice = 0;
    };
    void resolveSerialisedReferences();
    // Null back end: moves the play heads by `seconds` of real time.
    void advance(double seconds);
    // The device finished the clip.
    void finished();
    void clampHead();
    bool silent() const { return !playing_ && oneShots_.empty(); }
    // Joins the sounding list; called wherever a play or one-shot starts.
    void wake();
    static void dropSilent();

    std::string clipPath_;
    std::string outputPath_;
    std::shared_ptr<AudioClip> clip_;
    bool playing_ = false;
    bool paused_ = false;
    double head_ = 0;
    std::vector<OneShot> oneShots_;
    std::uint32_t voice_ = 0;
    bool listedSounding_ = false;
};

} // namespace engine
