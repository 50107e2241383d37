#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"

#include <memory>
#include <string>

// How one configured clip is played: its clip (a resource such as "Audio/Music/paris_seine";
// the clip's name is the sound's name) and the ranges its source's volume and pitch are
// drawn from once, when the source is made.
struct AudioClipInfoNew {
    std::string clipPath;
    float minPitch = 0.8f;
    float maxPitch = 1.1f;
    float minVolume = 0.5f;
    float maxVolume = 0.7f;
    bool playOnAwake = false;
    bool loop = false;
    engine::AudioRolloffMode Rollof = engine::AudioRolloffMode::Linear;

    void fields(engine::FieldVisitor& v) {
        v("Clip", clipPath);
        v("minPitch", minPitch);
        v("maxPitch", maxPitch);
        v("minVolume", minVolume);
        v("maxVolume", maxVolume);
        v("playOnAwake", playOnAwake);
        v("loop", loop);
        v("Rollof", Rollof);
    }

    // The clip, loaded on first use; null when the entry names none or it cannot be read.
    std::shared_ptr<engine::AudioClip> Clip() const {
        return clipPath.empty() ? nullptr : engine::AudioClip::load(clipPath);
    }
};
