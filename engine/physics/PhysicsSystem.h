#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Plugs the trigger pass into the frame: once per step, before the updates, so contacts
// arrive for what moved in the previous frame.
class PhysicsSystem : public EngineSystem {
public:
    void physicsStep(Engine&) override;
};

} // namespace engine
