#pragma once

// A number that follows its target with critically damped smoothing each time its
// owner steps it; it runs no routine of its own.
class SmoothDampFloatNew {
public:
    SmoothDampFloatNew() = default;
    SmoothDampFloatNew(float start, float time) : smoothTime(time), target(start), value(start) {}

    // One critically damped step of `dt` seconds, no speed limit. `speed` is the rate
    // state the caller keeps between steps. A step of no time (a paused frame) leaves
    // both as they are: the closed form would divide by it.
    static float Smooth(float current, float target, float& speed, float smoothTime, float dt);

    // Steps with the engine's frame time; a result that is not a number is dropped.
    void Update();
    void Update(float dt);

    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    float Target() const { return target; }
    void SetTarget(float t) { target = t; }
    float SmoothTime() const { return smoothTime; }
    void SetSmoothTime(float t) { smoothTime = t; }

    float smoothTime = 0;
    float target = 0;
    float value = 0;
    float valueSpeed = 0;
};
