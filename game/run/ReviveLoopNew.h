/*
 * Declares a component that holds the revive sound's settings and the audio source made from them.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class AudioSource;
}

// The sound that loops under the revive offer.
class ReviveLoopNew : public engine::Component {
    ENGINE_COMPONENT(ReviveLoopNew)

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void Play();
    void Stop();

    // Resource path; when empty, the source gets no clip.
    std::string reviveSound;
    float reviveVolume = 1;
    float revivePauseTime = 1;
    float reviveFadeUpTime = 2;
    // Null until awake() adds the source.
    engine::Ref<engine::AudioSource> reviveSource;
};
