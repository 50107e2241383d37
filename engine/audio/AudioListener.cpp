/*
 * Keeps a list of the live listeners, filled and emptied by the constructor and destructor, beside
 * one global volume that needs no listener. active() scans that list in creation order on each
 * call, and activePosition() builds on it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float gVolume = 1;

// A function-local static is built on first use, so static initialisation order does not matter.
std::vector<AudioListener*>& listeners() {
    static std::vector<AudioListener*> all;
    return all;
}

} // namespace

AudioListener::AudioListener() {
    listeners().push_back(this);
}

AudioListener::~AudioListener() {
    std::erase(listeners(), this);
}

float AudioListener::volume() {
    return gVolume;
}

void AudioListener::setVolume(float volume) {
    if (std::isfinite(volume)) {
        gVolume = std::clamp(volume, 0.0f, 1.0f);
    }
}

AudioListener* AudioListener::active() {
    for (AudioListener* l : listeners()) {
        if (l->isActiveAndEnabled()) {
            return l;
        }
    }
    return nullptr;
}

glm::vec3 AudioListener::activePosition() {
    AudioListener* l = active();
    return l ? l->transform().position() : glm::vec3(0);
}

ENGINE_REGISTER_COMPONENT(AudioListener);

} // namespace engine
