/*
 * Runs one pass of the shared PhysicsWorld per physics step.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSystem::physicsStep(Engine&) {
    PhysicsWorld::instance().step();
}

} // namespace engine
