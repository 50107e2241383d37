#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

#include <memory>
#include <string>

namespace engine {

// Mixes every AudioSource once a frame through a back end: an OpenAL device, or the
// null back end when headless or when no device opens (the game goes on silent).
class AudioSystem : public EngineSystem {
public:
    struct Options {
        bool headless = false;
        // Empty for the default device.
        std::string deviceName;
    };

    // Falls back to the null back end with one log line when headless or when the
    // device cannot be opened.
    static std::unique_ptr<AudioSystem> create(bool headless);
    static std::unique_ptr<AudioSystem> create(const Options& options);

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system sources talk to: the most recently created one still alive.
    static AudioSystem* current();

    void beginFrame(Engine& engine) override;
    // One frame of `unscaledDeltaTime` seconds (beginFrame calls it).
    void update(float unscaledDeltaTime);

    AudioBackend& backend() { return *backend_; }
    bool isNull() const { return backend_->isNull(); }
    const char* backendName() const { return backend_->name(); }

private:
    std::unique_ptr<AudioBackend> backend_;
};

} // namespace engine
