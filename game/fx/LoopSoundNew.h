#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/fx/SoundLoopNew.h"

#include <string>

class IngameLoopNew;

// A loop or jingle with its own audio source (made when the component is created, not
// routed to a mixer group). Play starts it and lets the background loop dip under it.
class LoopSoundNew : public engine::Component, public SoundLoopNew {
public:
    void awake() override;
    void Play() override;
    void Stop() override;

    engine::Ref<engine::AudioSource> source;
    // The clip resource ("Audio/Sound/mirva_Qx_flyPack_mainLOOP").
    std::string clipPath;

protected:
    struct Settings {
        float volume = 1;
        bool loop = false;
        float spatialBlend = 0.5f;
    };
    // The clip's field name, its source's settings, and the fader run on Play.
    virtual const char* clipField() const = 0;
    virtual Settings settings() const = 0;
    virtual void fade(IngameLoopNew& ingame);
    // The scene's background loop, or null.
    static IngameLoopNew* ingame();
    void playSource();
    void fieldsOfClip(engine::FieldVisitor& v) { v(clipField(), clipPath); }

    float fadeUpTime = 4;
    float pauseTime = 3;
};
