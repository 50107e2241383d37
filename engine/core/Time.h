#pragma once

#include <cstdint>

namespace engine {

// The frame's clocks. Scaled time follows timeScale; unscaled and real time do not.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;
    int targetFrameRate = 60;
};

// Static access to the current engine's clocks, as game code expects.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static std::uint64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

} // namespace engine
