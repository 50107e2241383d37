#pragma once

#include "game/fx/LoopSoundNew.h"

// The run-start jingle: the background loop comes back over 2 s after a 1 s pause.
class StartSoundNew : public LoopSoundNew {
    ENGINE_COMPONENT(StartSoundNew)
    StartSoundNew() {
        fadeUpTime = 2;
        pauseTime = 1;
    }
    void fields(engine::FieldVisitor& v) override {
        fieldsOfClip(v);
        v("startVolume", startVolume);
        v("startFadeUpTime", fadeUpTime);
        v("startPuseTime", pauseTime);
    }
    float startVolume = 1;

protected:
    const char* clipField() const override { return "startSound"; }
    Settings settings() const override { return {startVolume, false, 0.5f}; }
};
