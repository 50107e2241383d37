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

// The unlock, chest-open and chest-show jingles: a 4 s return after a 3 s pause. They
// differ only in the name of their clip's field.
class JingleSoundNew : public LoopSoundNew {
public:
    void fields(engine::FieldVisitor& v) override {
        fieldsOfClip(v);
        v("fadeUpTime", fadeUpTime);
        v("pauseTime", pauseTime);
    }

protected:
    Settings settings() const override { return {}; }
};

class UnlockSoundNew : public JingleSoundNew {
    ENGINE_COMPONENT(UnlockSoundNew)

protected:
    const char* clipField() const override { return "unlockSound"; }
};

class ChestOpenSoundNew : public JingleSoundNew {
    ENGINE_COMPONENT(ChestOpenSoundNew)

protected:
    const char* clipField() const override { return "chestOpenSound"; }
};

class ChestShowSoundNew : public JingleSoundNew {
    ENGINE_COMPONENT(ChestShowSoundNew)

protected:
    const char* clipField() const override { return "chestShowSound"; }
};
