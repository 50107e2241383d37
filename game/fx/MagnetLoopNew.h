#pragma once

#include "game/fx/LoopSoundNew.h"

// The coin magnet's hum, at a pitch drawn afresh each time it starts; it leaves the
// background loop alone.
class MagnetLoopNew : public LoopSoundNew {
    ENGINE_COMPONENT(MagnetLoopNew)
    void fields(engine::FieldVisitor& v) override;
    void Play() override;

    float magnetVolume = 0.4f;
    float magnetMinPitch = 0.8f;
    float magnetMaxPitch = 1.1f;

protected:
    const char* clipField() const override { return "magnetLoop"; }
    Settings settings() const override { return {magnetVolume, true, 0.5f}; }
};
