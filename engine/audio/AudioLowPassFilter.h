#pragma once

#include "engine/core/Component.h"

namespace engine {

// Muffles the audio source on the same object unless that source bypasses effects.
class AudioLowPassFilter : public Component {
    ENGINE_COMPONENT(AudioLowPassFilter)

    void fields(FieldVisitor& v) override {
        v("cutoffFrequency", cutoffFrequency);
        v("lowpassResonanceQ", lowpassResonanceQ);
    }

    float cutoffFrequency = 5000;
    float lowpassResonanceQ = 1;
};

} // namespace engine
