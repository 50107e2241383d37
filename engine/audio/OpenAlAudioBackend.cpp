/*
 * Plays sources through OpenAL voices and keeps each source's play head in step with its voice.
 * play() gives a source a voice and attaches the cached buffer of its clip; update() then pushes
 * volume, pitch, position and filter to the voices and reads their state back. Voice id 0 means
 * that the device has none to give, and time is then counted from the frame delta. Buffers are
 * shared between voices and cached by clip, while low-pass filters belong to one voice and must be
 * released before its id is cleared.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/core/StderrCapture.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cmath>
#include <map>
#define AL_ALEXT_PROTOTYPES
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <AL/alext.h>
#include <AL/efx.h>

namespace engine {
namespace {

// Mixer levels above 0 dB are meant to amplify; OpenAL clamps a source's gain at
// AL_MAX_GAIN (1 by default).
constexpr float kMaxSourceGain = 16;
// The frequency at which EFX low-pass filters set their high-frequency gain.
constexpr float kEfxReferenceHz = 5000;

// Our scenes are left-handed with +z ahead; OpenAL looks down -z.
glm::vec3 toAl(glm::vec3 v) {
    return {v.x, v.y, -v.z};
}

// Any channel count other than 2 is treated as mono.
ALenum formatOf(const AudioClip& clip) {
    return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

} // namespace

// Owns the OpenAL handles. It may be destroyed half built, as happens when open() gives up early,
// so the destructor checks the context and device for null.
struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool efx = false;
    bool sourceDistanceModel = false;
    struct Buffer {
        // Weak, so the cache does not keep a clip alive and can tell when it is gone.
        std::weak_ptr<AudioClip> clip;
        ALuint id = 0;
    };
    std::map<const AudioClip*, Buffer> buffers;

    // The order matters: buffers need the context to be current, a context must be detached before
    // it is destroyed, and the device can close only after its context is gone.
    ~Device() {
        for (auto& [clip, buffer] : buffers) {
            alDeleteBuffers(1, &buffer.id);
        }
        alcMakeContextCurrent(nullptr);
        if (context) {
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }

    // Returns the clip's buffer, uploading the samples on first use, or 0 when the upload fails.
    // The map is keyed by address, and a new clip can be allocated where a dead one was; the
    // expired() test keeps it from inheriting the old sound.
    ALuint bufferFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end() && !it->second.clip.expired()) {
            return it->second.id;
        }
        if (it != buffers.end()) {
            alDeleteBuffers(1, &it->second.id);
            buffers.erase(it);
        }
        // Clears any earlier error, so the check below reports only on this upload.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        const auto& data = clip->data();
        alBufferData(id, formatOf(*clip), data.data(),
                     static_cast<ALsizei>(data.size() * sizeof(std::int16_t)), clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers.emplace(clip.get(), Buffer{clip, id});
        return id;
    }

    // Buffers of clips nothing holds any more (no voice can still use them).
    void dropUnusedBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Returns 0 when the device cannot supply another source; callers store that as having no
    // voice.
    ALuint newVoice() {
        alGetError();
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        alSourcef(id, AL_MAX_GAIN, kMaxSourceGain);
        return id;
    }

    // Stops the voice and detaches its buffer before deleting it, because OpenAL refuses to delete
    // a buffer that is still attached. The caller's id is reset to 0, so a second call does
    // nothing.
    static void deleteVoice(std::uint32_t& voice) {
        if (voice != 0) {
            ALuint id = voice;
            alSourceStop(id);
            alSourcei(id, AL_BUFFER, 0);
            alDeleteSources(1, &id);
            voice = 0;
        }
    }

    // The filter is made the first time a voice needs one and its id is handed back through the
    // reference for reuse. An open cutoff detaches the filter but keeps it for later.
    void applyLowpass(ALuint voice, float cutoff, ALuint& filter) {
        if (!efx) {
            return;
        }
        if (cutoff >= AudioMixerGroup::kOpenCutoff) {
            alSourcei(voice, AL_DIRECT_FILTER, AL_FILTER_NULL);
            return;
        }
        if (filter == 0) {
            alGenFilters(1, &filter);
            alFilteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        // A one-pole response at the reference frequency approximates the cutoff.
        float ratio = kEfxReferenceHz / cutoff;
        // A cutoff of 1000 Hz gives a ratio of 5 and a gain of 1 / sqrt(26), about 0.2; the lower
        // the cutoff, the more treble is removed.
        alFilterf(filter, AL_LOWPASS_GAINHF, std::clamp(1.0f / std::sqrt(1.0f + ratio * ratio), 0.0f, 1.0f));
        // OpenAL copies the filter's parameters when it is attached, so it has to be attached
        // again after each change.
        alSourcei(voice, AL_DIRECT_FILTER, static_cast<ALint>(filter));
    }

    void applySettings(ALuint voice, const AudioSource& source, float gain, glm::vec3 listener) {
        alSourcef(voice, AL_GAIN, gain);
        // OpenAL accepts only positive pitch, hence the floor.
        alSourcef(voice, AL_PITCH, std::max(source.effectivePitch(), 0.01f));
        float blend = std::isfinite(source.spatialBlend) ? std::clamp(source.spatialBlend, 0.0f, 1.0f) : 0.0f;
        // Slides the sound between the listener and its real place. With the listener at x = 10,
        // the source at x = 30 and a blend of 0.5 it is heard from x = 20; a blend of 0 puts it on
        // the listener, where distance has no effect.
        glm::vec3 at = listener + (source.position() - listener) * blend;
        alSource3f(voice, AL_POSITION, toAl(at).x, toAl(at).y, toAl(at).z);
        alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(source.minDistance, 0.01f));
        // Keeps the far limit from falling below the near one.
        alSourcef(voice, AL_MAX_DISTANCE, std::max(source.maxDistance, source.minDistance));
        // Without the extension a voice follows the context-wide inverse model set in open(), even
        // when the source asks for linear rolloff.
        if (sourceDistanceModel) {
            alSourcei(voice, AL_DISTANCE_MODEL,
                      source.rolloffMode == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                                     : AL_INVERSE_DISTANCE_CLAMPED);
        }
        // Indexing inserts a 0 entry for a new voice, which applyLowpass() reads as no filter made
        // yet.
        applyLowpass(voice, source.effectiveLowpassCutoff(), filters[voice]);
    }

    std::map<ALuint, ALuint> filters;

    // Call this before deleteVoice(), which zeroes the id used as the key here. A voice without an
    // entry is ignored.
    void forgetFilter(ALuint voice) {
        if (auto it = filters.find(voice); it != filters.end()) {
            if (it->second != 0) {
                alDeleteFilters(1, &it->second);
            }
            filters.erase(it);
        }
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open(const std::string& deviceName,
                                                             std::string* error) {
    auto device = std::make_unique<Device>();
    {
        // A machine without a sound card makes the sound stack print its search to the
        // terminal; it goes to the log's debug level, and the caller says it once.
        StderrCapture capture;
        device->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
        std::string noise = capture.finish();
        std::size_t start = 0;
        // Logs the captured text line by line and skips empty lines, so "a\n\nb" gives two
        // messages.
        while (start < noise.size()) {
            std::size_t end = noise.find('\n', start);
            end = end == std::string::npos ? noise.size() : end;
            if (end > start) {
                Log::debug("Audio device: " + noise.substr(start, end - start));
            }
            start = end + 1;
        }
    }
    if (!device->device) {
        *error = deviceName.empty() ? "no audio device" : "audio device \"" + deviceName + "\" not found";
        // Returning here destroys the partly built Device, which closes whatever was opened.
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        *error = "the audio device refused a context";
        return nullptr;
    }
    device->efx = alcIsExtensionPresent(device->device, "ALC_EXT_EFX") == ALC_TRUE;
    // Unlike the ALC query above, this one asks the current context, so it has to follow
    // alcMakeContextCurrent().
    device->sourceDistanceModel = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    if (device->sourceDistanceModel) {
        alEnable(AL_SOURCE_DISTANCE_MODEL);
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

// Voices are released here, while device_ still exists; the member is destroyed only after this
// body has run, and it deletes the buffers that the voices were using.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (AudioSource* source : AudioSource::all()) {
        forget(*source);
    }
}

// Starts the clip from head_, reusing the voice left by an earlier play. If no voice can be had,
// voice_ stays 0 and update() keeps time for the source.
void OpenAlAudioBackend::play(AudioSource& source) {
    if (source.voice_ == 0) {
        source.voice_ = device_->newVoice();
    }
    ALuint voice = source.voice_;
    ALuint buffer = voice ? device_->bufferFor(source.clip_) : 0;
    if (!voice || !buffer) {
        return;
    }
    // A buffer cannot be swapped on a playing or paused voice, so it is stopped first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    device_->applySettings(voice, source, source.effectiveVolume(), AudioListener::activePosition());
    alSourcef(voice, AL_SEC_OFFSET, static_cast<float>(source.head_));
    alSourcePlay(voice);
}

// The main voice is kept for the next play(), while one-shot voices go back to the device at once;
// their entries stay in the list with voice 0.
void OpenAlAudioBackend::stop(AudioSource& source) {
    if (source.voice_ != 0) {
        // Let go of the buffer too: the clip may be dropped once the source moves on.
        alSourceStop(source.voice_);
        alSourcei(source.voice_, AL_BUFFER, 0);
    }
    for (auto& shot : source.oneShots_) {
        device_->forgetFilter(shot.voice);
        Device::deleteVoice(shot.voice);
    }
}

void OpenAlAudioBackend::setPaused(AudioSource& source, bool paused) {
    if (source.voice_ != 0) {
        // Playing a paused voice resumes it where it was. One-shots are not touched here.
        paused ? alSourcePause(source.voice_) : alSourcePlay(source.voice_);
    }
}

void OpenAlAudioBackend::seek(AudioSource& source) {
    if (source.voice_ != 0) {
        alSourcef(source.voice_, AL_SEC_OFFSET, static_cast<float>(source.head_));
    }
}

// The caller must already have appended the shot, since its entry is taken from the back of the
// list. A shot that gets voice 0 is timed by update() instead.
void OpenAlAudioBackend::playOneShot(AudioSource& source) {
    auto& shot = source.oneShots_.back();
    shot.voice = device_->newVoice();
    ALuint buffer = shot.voice ? device_->bufferFor(shot.clip) : 0;
    if (!buffer) {
        return;
    }
    alSourcei(shot.voice, AL_BUFFER, static_cast<ALint>(buffer));
    device_->applySettings(shot.voice, source, source.effectiveVolume() * shot.volumeScale,
                           AudioListener::activePosition());
    alSourcePlay(shot.voice);
}

void OpenAlAudioBackend::forget(AudioSource& source) {
    stop(source);
    // The filter goes first because deleteVoice() clears voice_.
    device_->forgetFilter(source.voice_);
    Device::deleteVoice(source.voice_);
}

void OpenAlAudioBackend::update(const std::vector<AudioSource*>& sources, float unscaledDeltaTime) {
    glm::vec3 listener = AudioListener::activePosition();
    alListenerf(AL_GAIN, AudioListener::volume());
    alListener3f(AL_POSITION, toAl(listener).x, toAl(listener).y, toAl(listener).z);
    // OpenAL expects the forward vector followed by the up vector. With no active listener the
    // last orientation stays in force.
    if (AudioListener* l = AudioListener::active()) {
        glm::vec3 f = toAl(l->transform().forward());
        glm::vec3 u = toAl(l->transform().up());
        ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    // A negative, infinite or NaN delta counts as no time passed.
    double dt = std::isfinite(unscaledDeltaTime) ? std::max(unscaledDeltaTime, 0.0f) : 0.0;
    for (AudioSource* source : sources) {
        if (source->voice_ != 0) {
            ALuint voice = source->voice_;
            alSourcei(voice, AL_LOOPING, source->loop ? AL_TRUE : AL_FALSE);
            device_->applySettings(voice, *source, source->effectiveVolume(), listener);
            if (source->playing_ && !source->paused_) {
                ALint state = AL_STOPPED;
                alGetSourcei(voice, AL_SOURCE_STATE, &state);
                ALfloat offset = 0;
                alGetSourcef(voice, AL_SEC_OFFSET, &offset);
                // pause and stop are excluded by the flags tested above, so a stopped voice is
                // taken to have reached the end of its clip.
                if (state == AL_STOPPED) {
                    source->finished();
                } else if (state == AL_INITIAL) {
                    // The device never took the clip; keep time anyway.
                    source->head_ += dt * source->effectivePitch();
                    // A looping clip restarts at exactly 0: with a length of 2 s, a head that
                    // reaches 2.05 s goes back to 0, not to 0.05.
                    if (source->head_ >= source->clip_->length()) {
                        source->loop ? void(source->head_ = 0) : source->finished();
                    }
                } else {
                    source->head_ = offset;
                }
            }
        } else if (source->playing_ && !source->paused_ && source->clip_) {
            // No voice to be had: keep time as the null back end would.
            auto shots = std::move(source->oneShots_);
            // advance() has to see an empty one-shot list, since the loop below does the timing of
            // the shots. clear() is needed because a moved-from vector has no guaranteed content.
            source->oneShots_.clear();
            source->advance(dt);
            source->oneShots_ = std::move(shots);
        }
        for (auto& shot : source->oneShots_) {
            if (shot.voice == 0) {
                shot.head += dt * source->effectivePitch();
                continue;
            }
            ALint state = AL_STOPPED;
            alGetSourcei(shot.voice, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED) {
                device_->forgetFilter(shot.voice);
                Device::deleteVoice(shot.voice);
                // Moves the head to the end, so that the erase_if below removes the shot now that
                // its voice is 0.
                shot.head = shot.clip->length();
            } else {
                device_->applySettings(shot.voice, *source, source->effectiveVolume() * shot.volumeScale,
                                       listener);
            }
        }
        std::erase_if(source->oneShots_,
                      [](const auto& s) { return s.voice == 0 && s.head >= s.clip->length(); });
    }
    // Runs after the loop, when finished one-shots have already let go of their buffers.
    device_->dropUnusedBuffers();
}

} // namespace engine
