#pragma once

#include "game/fx/LoopSoundNew.h"

// The run-start jingle: the background loop comes back over 2 s after a 1 s pause.
class StartSoundNew : public LoopSoundNew {
    ENGINE_COMPONENT(StartSoundNew)
    StartSoundNew();
    void fields(engine::FieldVisitor& v) override;
    float startVolume = 1;

protected:
    const char* clipField() const override { return "startSound"; }
    Settings settings() const override { return {startVolume, false, 0.5f}; }
};
