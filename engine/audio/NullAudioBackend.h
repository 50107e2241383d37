#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// No device: sources keep their state and a virtual play head that advances with
// real frame time, so a clip that does not loop ends after its length divided by its
// pitch, and tests can see what would be playing.
class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool isNull() const override { return true; }
    void play(AudioSource&) override {}
    void stop(AudioSource&) override {}
    void setPaused(AudioSource&, bool) override {}
    void seek(AudioSource&) override {}
    void playOneShot(AudioSource&) override {}
    void forget(AudioSource&) override {}
    // Only play heads move here, and a silent source has none moving.
    bool needsSilentSources() const override { return false; }
    void update(const std::vector<AudioSource*>& sources, float unscaledDeltaTime) override;
};

} // namespace engine
