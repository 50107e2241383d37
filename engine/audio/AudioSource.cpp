/*
 * Holds each source's play state and tells the current back end, if there is one, when that state
 * changes. The effective getters combine the plain fields with the mixer group and the filter at
 * the time of the call, so edits to those fields need no notice. Two static lists track the
 * sources: one has every live source, the other those that may be sounding, which wake() joins and
 * dropSilent() prunes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<AudioSource*>& registry() {
    static std::vector<AudioSource*> all;
    return all;
}

// The sources a back end that only moves play heads has to visit: a run keeps a hundred
// or so sources alive and only a few of them sound at once.
std::vector<AudioSource*>& soundingRegistry() {
    static std::vector<AudioSource*> sounding;
    return sounding;
}

// Looked up on each call rather than stored, since a source can exist with no audio system.
AudioBackend* backend() {
    AudioSystem* system = AudioSystem::current();
    return system ? &system->backend() : nullptr;
}

constexpr float kMaxPitch = 3;

} // namespace

AudioSource::AudioSource() {
    registry().push_back(this);
}

AudioSource::~AudioSource() {
    // The lists hold raw pointers, so the source must leave both before it dies. The flag saves a
    // search of the sounding list when it is not in there.
    std::erase(registry(), this);
    if (listedSounding_) {
        std::erase(soundingRegistry(), this);
    }
    if (AudioBackend* b = backend()) {
        b->forget(*this);
    }
}

const std::vector<AudioSource*>& AudioSource::all() {
    return registry();
}

const std::vector<AudioSource*>& AudioSource::sounding() {
    return soundingRegistry();
}

void AudioSource::dropSilent() {
    std::erase_if(soundingRegistry(), [](AudioSource* s) {
        if (!s->silent()) {
            return false;
        }
        // Must change together with the removal: with the flag left set, wake() would never list
        // the source again.
        s->listedSounding_ = false;
        return true;
    });
}

void AudioSource::wake() {
    if (!listedSounding_) {
        listedSounding_ = true;
        soundingRegistry().push_back(this);
    }
}

void AudioSource::fields(FieldVisitor& v) {
    // Keep the paths in step with what is set in code, so a copy gets the same clip
    // and group.
    if (clip_) {
        clipPath_ = clip_->resourcePath();
    }
    if (outputAudioMixerGroup && !outputAudioMixerGroup->mixerName().empty()) {
        outputPath_ = outputAudioMixerGroup->mixerName() + "/" + outputAudioMixerGroup->name();
    }
    v("clip", clipPath_);
    v("output", outputPath_);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
    v("bypassEffects", bypassEffects);
    v("spatialBlend", spatialBlend);
    v("priority", priority);
    v("rolloffMode", rolloffMode);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
}

void AudioSource::resolveSerialisedReferences() {
    // A clip or group already set in code wins over the stored path.
    if (!clipPath_.empty() && !clip_) {
        clip_ = AudioClip::load(clipPath_);
    }
    if (!outputPath_.empty() && !outputAudioMixerGroup) {
        // Split at the last slash, as the mixer's own path has slashes: "Audio/GameMixer/Sound"
        // gives mixer "Audio/GameMixer" and group "Sound".
        auto slash = outputPath_.rfind('/');
        auto mixer = slash == std::string::npos ? nullptr : AudioMixer::load(outputPath_.substr(0, slash));
        if (mixer) {
            outputAudioMixerGroup = mixer->findGroup(outputPath_.substr(slash + 1));
        }
        if (!outputAudioMixerGroup) {
            Log::error(Log::format("AudioSource: no mixer group \"", outputPath_, "\""));
        }
    }
}

void AudioSource::awake() {
    resolveSerialisedReferences();
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback undisturbed.
    if (clip == clip_) {
        return;
    }
    // Stops before the swap, so the back end is called while clip_ is still the clip it was
    // playing.
    stop();
    clip_ = std::move(clip);
    clipPath_ = clip_ ? clip_->resourcePath() : std::string();
}

void AudioSource::play() {
    // A copy made after awake has only the clip's path.
    if (!clip_ && !clipPath_.empty()) {
        clip_ = AudioClip::load(clipPath_);
    }
    if (!clip_) {
        return;
    }
    // Only a source already playing, paused or not, rewinds. A stopped one keeps its head, so
    // setTime(2) followed by play() starts two seconds in.
    if (playing_) {
        head_ = 0;
    }
    playing_ = true;
    paused_ = false;
    wake();
    clampHead();
    if (AudioBackend* b = backend()) {
        b->play(*this);
    }
}

void AudioSource::stop() {
    // Taken before the flags are cleared; it spares the back end a call when nothing was under
    // way.
    bool wasActive = playing_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    head_ = 0;
    if (AudioBackend* b = backend(); b && wasActive) {
        b->stop(*this);
    }
    // Cleared after the back end call, so that the shots and their voice numbers are still there
    // for it to read.
    oneShots_.clear();
}

void AudioSource::pause() {
    if (playing_ && !paused_) {
        paused_ = true;
        if (AudioBackend* b = backend()) {
            b->setPaused(*this, true);
        }
    }
}

void AudioSource::unPause() {
    if (playing_ && paused_) {
        paused_ = false;
        if (AudioBackend* b = backend()) {
            b->setPaused(*this, false);
        }
    }
}

void AudioSource::setTime(float seconds) {
    if (!std::isfinite(seconds)) {
        return;
    }
    head_ = seconds;
    clampHead();
    if (AudioBackend* b = backend(); b && playing_) {
        b->seek(*this);
    }
}

int AudioSource::timeSamples() const {
    if (!clip_) {
        return 0;
    }
    double frames = head_ * clip_->frequency();
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined.
    return static_cast<int>(std::clamp(frames, 0.0, static_cast<double>(clip_->samples())));
}

void AudioSource::setTimeSamples(int samples) {
    if (clip_) {
        // Divides as double to avoid integer division: 24000 samples at 48000 Hz give 0.5 seconds.
        setTime(static_cast<float>(static_cast<double>(samples) / clip_->frequency()));
    }
}

void AudioSource::clampHead() {
    // Without a clip the length is 0, so any position falls back to 0.
    double length = clip_ ? clip_->length() : 0.0;
    head_ = std::clamp(head_, 0.0, length);
    // A position at the very end would end the play at once; start over instead.
    if (clip_ && head_ >= length) {
        head_ = 0;
    }
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || clip->samples() == 0) {
        return;
    }
    // The entry shares ownership of the clip, which keeps it alive until the shot ends. A scale
    // that is not finite counts as 1 and a negative one as 0.
    oneShots_.push_back(
        OneShot{std::move(clip), std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1, 0, 0});
    wake();
    if (AudioBackend* b = backend()) {
        b->playOneShot(*this);
    }
}

float AudioSource::effectiveVolume() const {
    // A volume that is not finite mutes the source, whereas such a pitch falls back to 1. Volume
    // has no upper limit here.
    if (mute || !std::isfinite(volume)) {
        return 0;
    }
    float gain = std::max(volume, 0.0f);
    if (outputAudioMixerGroup) {
        gain *= outputAudioMixerGroup->gain();
    }
    return gain;
}

float AudioSource::effectivePitch() const {
    return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1;
}

float AudioSource::effectiveLowpassCutoff() const {
    float cutoff = outputAudioMixerGroup ? outputAudioMixerGroup->effectiveLowpassCutoff()
                                         : AudioMixerGroup::kOpenCutoff;
    // bypassEffects skips the filter component but not the group's cutoff. The lower of the two
    // applies: a group at 8000 Hz and a filter at 5000 give 5000.
    if (!bypassEffects && isActiveAndEnabled()) {
        auto* filter = getComponent<AudioLowPassFilter>();
        if (filter && filter->enabled() && std::isfinite(filter->cutoffFrequency)) {
            cutoff =
                std::min(cutoff, std::clamp(filter->cutoffFrequency, 10.0f, AudioMixerGroup::kOpenCutoff));
        }
    }
    return cutoff;
}

glm::vec3 AudioSource::position() const {
    return isActiveAndEnabled() ? transform().position() : glm::vec3(0);
}

void AudioSource::advance(double seconds) {
    double rate = effectivePitch();
    for (auto& shot : oneShots_) {
        // Heads count clip seconds, so real time is scaled by the pitch: 0.5 seconds at pitch 2
        // move the head by 1.
        shot.head += seconds * rate;
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return s.head >= s.clip->length(); });
    // Pausing holds the main clip only; the one-shots above have already moved on.
    if (!playing_ || paused_ || !clip_) {
        return;
    }
    head_ += seconds * rate;
    double length = clip_->length();
    if (head_ < length) {
        return;
    }
    // The remainder carries the overshoot into the next round: 2.3 in a clip of 2 seconds resumes
    // at 0.3. An empty clip finishes instead, as fmod by zero gives NaN.
    if (loop && length > 0) {
        head_ = std::fmod(head_, length);
    } else {
        finished();
    }
}

void AudioSource::finished() {
    // The source stays in the sounding list until dropSilent() next runs.
    playing_ = false;
    paused_ = false;
    head_ = 0;
}

ENGINE_REGISTER_COMPONENT(AudioSource);

} // namespace engine
