/*
 * Stands in for a device by advancing the sources' play heads with frame time, then letting
 * AudioSource drop those that fell silent.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioSource.h"

#include <cmath>

namespace engine {

void NullAudioBackend::update(const std::vector<AudioSource*>& sources, float unscaledDeltaTime) {
    // The negated comparison also turns NaN away.
    if (!(unscaledDeltaTime > 0) || !std::isfinite(unscaledDeltaTime)) {
        return;
    }
    for (AudioSource* source : sources) {
        if (!source->silent()) {
            source->advance(unscaledDeltaTime);
        }
    }
    AudioSource::dropSilent();
}

} // namespace engine
