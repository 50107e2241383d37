#pragma once

#include "game/fx/LoopSoundNew.h"

// The flypack's engine loop: while it plays the background loop sits at half its in-game
// volume. Stop doubles it back whether or not Play ran first.
class FlybackLoopNew : public LoopSoundNew {
    ENGINE_COMPONENT(FlybackLoopNew)
    FlybackLoopNew() {
        fadeUpTime = 3;
        pauseTime = 2;
    }
    void fields(engine::FieldVisitor& v) override;
    void Play() override;
    void Stop() override;

    float flypackVolume = 0.4f;

protected:
    const char* clipField() const override { return "flypackLoop"; }
    Settings settings() const override { return {flypackVolume, true, 0}; }
};
