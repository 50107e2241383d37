#pragma once

#include "game/fx/LoopSoundNew.h"

// The revive sound: the background loop returns over 2 s after a 1 s pause.
class ReviveLoopNew : public LoopSoundNew {
    ENGINE_COMPONENT(ReviveLoopNew)
    ReviveLoopNew() {
        fadeUpTime = 2;
        pauseTime = 1;
    }
    void fields(engine::FieldVisitor& v) override {
        fieldsOfClip(v);
        v("reviveVolume", reviveVolume);
        v("reviveFadeUpTime", fadeUpTime);
        v("revivePauseTime", pauseTime);
    }
    float reviveVolume = 1;

protected:
    const char* clipField() const override { return "reviveSound"; }
    Settings settings() const override { return {reviveVolume, false, 0.5f}; }
};
