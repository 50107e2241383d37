/*
 * Picks an audio back end, owns it and drives it once per frame. When the device cannot be opened,
 * the null back end takes its place, so the rest of the engine can call the back end without
 * checking for null. Systems add themselves to a process-wide list on construction, and its last
 * entry is the current one.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <vector>

namespace engine {
namespace {

// Live systems, newest last; systems may go in any order.
std::vector<AudioSystem*>& live() {
    static std::vector<AudioSystem*> systems;
    return systems;
}

} // namespace

std::unique_ptr<AudioSystem> AudioSystem::create(bool headless) {
    Options options;
    options.headless = headless;
    return create(options);
}

std::unique_ptr<AudioSystem> AudioSystem::create(const Options& options) {
    if (options.headless) {
        Log::info("Audio: headless, sound is simulated without a device");
        return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
    }
    std::string error;
    if (auto device = OpenAlAudioBackend::open(options.deviceName, &error)) {
        return std::make_unique<AudioSystem>(std::move(device));
    }
    Log::warning(Log::format("Audio: ", error, "; the game goes on without sound"));
    return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    live().push_back(this);
}

AudioSystem::~AudioSystem() {
    // The list is left first, so current() no longer names this system while its back end is torn
    // down.
    std::erase(live(), this);
    // Destroy the device while it is still current for the sources' calls.
    backend_.reset();
}

AudioSystem* AudioSystem::current() {
    // With A, B and C created in that order, destroying B leaves C current, and destroying C then
    // makes A current.
    return live().empty() ? nullptr : live().back();
}

void AudioSystem::beginFrame(Engine& engine) {
    update(engine.time().unscaledDeltaTime);
}

void AudioSystem::update(float unscaledDeltaTime) {
    backend_->update(backend_->needsSilentSources() ? AudioSource::all() : AudioSource::sounding(),
                     unscaledDeltaTime);
}

} // namespace engine
