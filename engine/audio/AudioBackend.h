#pragma once

#include <vector>

namespace engine {

class AudioSource;

// Where the audio system sends its sources: a device, or nothing at all. Sources keep
// their own state; a back end follows it and reports back play positions and ends.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual bool isNull() const = 0;

    // The source's state changed (play from its position, stop, pause or unpause, seek).
    virtual void play(AudioSource& source) = 0;
    virtual void stop(AudioSource& source) = 0;
    virtual void setPaused(AudioSource& source, bool paused) = 0;
    virtual void seek(AudioSource& source) = 0;
    virtual void playOneShot(AudioSource& source) = 0;
    // The source is going away; release what the back end holds for it.
    virtual void forget(AudioSource& source) = 0;
    // Whether update() wants every source, or only those in AudioSource::sounding().
    virtual bool needsSilentSources() const { return true; }
    // Once a frame: apply settings and listener, advance or read play positions.
    virtual void update(const std::vector<AudioSource*>& sources, float unscaledDeltaTime) = 0;
};

} // namespace engine
