#pragma once

#include "engine/core/Component.h"

// Measures the frame rate of each run in samples of `updateInterval` seconds of play.
class FPSTool : public engine::Component {
    ENGINE_COMPONENT(FPSTool)

    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float fps = 0;
    float timeleft = 0;
    engine::RoutineId fpsCoroutine = 0;
    float averageFrame = 0;
    float calculateCount = 0;
    int fpsStyleFontSize = 30;

    void fields(engine::FieldVisitor& v) override {
        v("updateInterval", updateInterval);
        v("fpsStyleFontSize", fpsStyleFontSize);
    }
    void StartCalculate();
    // The running mean of the samples; 60 when nothing was measured.
    float StopCalculate();
    // One frame of measuring (the routine's body).
    void Sample(float deltaTime, float timeScale);
    void update() override;

private:
    engine::Routine measure();
};
