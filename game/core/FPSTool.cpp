/*
 * Measures the mean frame rate of a run. StartCalculate launches a routine that calls Sample once
 * a frame; Sample closes an interval when its time is used up and folds the result into the mean
 * that StopCalculate returns. A non-zero routine id also serves as the running flag, which update
 * checks before drawing.
 */
#include "game/core/FPSTool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/debug/ImmediateGui.h"
#include "game/core/ISDKGateway.h"

#include <algorithm>
#include <cstdio>

ENGINE_REGISTER_COMPONENT(FPSTool);

void FPSTool::StartCalculate() {
    if (fpsCoroutine != 0) {
        return;
    }
    // With the count at 0 the first finished sample weighs the old mean by zero and so replaces
    // it.
    calculateCount = 0;
    timeleft = updateInterval;
    fpsCoroutine = startRoutine(measure());
}

float FPSTool::StopCalculate() {
    if (fpsCoroutine == 0) {
        return 60;
    }
    stopRoutine(fpsCoroutine);
    fpsCoroutine = 0;
    return averageFrame;
}

void FPSTool::Sample(float deltaTime, float timeScale) {
    if (timeScale <= 0) {
        return; // paused frames do not count
    }
    timeleft -= deltaTime;
    // The floor of 1/70 second caps a frame at 70 for time scale 1 and prevents division by a zero
    // delta.
    accum += timeScale / std::max(deltaTime, 1.0f / 70.0f);
    frames += 1;
    if (timeleft <= 0) {
        fps = frames > 0 ? accum / static_cast<float>(frames) : 0;
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
        calculateCount += 1;
        // Updates the mean without storing samples: 60 followed by 30 gives (60 * 1 + 30) / 2 =
        // 45.
        averageFrame = (averageFrame * (calculateCount - 1) + fps) / calculateCount;
    }
}

engine::Routine FPSTool::measure() {
    for (;;) {
        Sample(engine::Time::deltaTime(), engine::Time::timeScale());
        co_await engine::nextFrame();
    }
}

void FPSTool::update() {
    if (!ISDKGateway::DevToolsOn() || fpsCoroutine == 0) {
        return;
    }
    engine::Color colour = fps < 20   ? engine::Color(1, 0, 0)
                           : fps < 30 ? engine::Color::fromBytes(255, 235, 4)
                                      : engine::Color(0, 1, 0);
    char line[64];
    std::snprintf(line, sizeof line, "%.2f FPS", static_cast<double>(fps));
    engine::ImmediateGui::text({30, 20}, line, static_cast<float>(fpsStyleFontSize), colour);
    std::snprintf(line, sizeof line, "Average %.2f FPS", static_cast<double>(averageFrame));
    engine::ImmediateGui::text({30, 46}, line, static_cast<float>(fpsStyleFontSize), colour);
}
