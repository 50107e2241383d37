#pragma once

#include "game/fx/LoopSoundNew.h"

// The revive sound: the background loop returns over 2 s after a 1 s pause.
class ReviveLoopNew : public LoopSoundNew {
    ENGINE_COMPONENT(ReviveLoopNew)
    ReviveLoopNew();
    void fields(engine::FieldVisitor& v) override;
    float reviveVolume = 1;

protected:
    const char* clipField() const override { return "reviveSound"; }
    Settings settings() const override { return {reviveVolume, false, 0.5f}; }
};
