#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// Sound through an OpenAL device: one device voice per playing source and per
// one-shot, one buffer per clip. A source the device has no voice for (all used)
// keeps playing silently on a virtual play head, as in the null back end.
class OpenAlAudioBackend : public AudioBackend {
public:
    // Null (with `error` saying why) when the device or its context cannot be made.
    // An empty name opens the default device.
    static std::unique_ptr<OpenAlAudioBackend> open(const std::string& deviceName, std::string* error);
    ~OpenAlAudioBackend() override;

    const char* name() const override { return "openal"; }
    bool isNull() const override { return false; }
    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void setPaused(AudioSource& source, bool paused) override;
    void seek(AudioSource& source) override;
    void playOneShot(AudioSource& source) override;
    void forget(AudioSource& source) override;
    void update(const std::vector<AudioSource*>& sources, float unscaledDeltaTime) override;

private:
    struct Device;
    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
};

} // namespace engine
