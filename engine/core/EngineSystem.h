#pragma once

namespace engine {

class Engine;

// A back end plugged into the frame (input, physics, rendering, audio...). Each hook
// runs at its place in Engine::step.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // 1. sample input
    virtual void beginFrame(Engine&) {}
    // 3. physics: trigger enter / exit for what moved
    virtual void physicsStep(Engine&) {}
    // 5. draw the frame
    virtual void render(Engine&) {}
    // after end-of-frame routines and destroys
    virtual void endFrame(Engine&) {}
};

} // namespace engine
