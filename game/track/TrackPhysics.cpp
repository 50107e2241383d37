/*
 * Measures where an object starts and how deep it is along world z from its own collider, with a
 * fallback number for objects that have none, so callers need no null check.
 */
#include "game/track/TrackPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

engine::Component* TrackPhysics::FindCollider(engine::GameObject& object) {
    return object.getComponent<engine::Collider>();
}

float TrackPhysics::FrontZ(engine::GameObject& object) {
    auto* collider = object.getComponent<engine::Collider>();
    return collider ? collider->bounds().min.z : object.transform().position().z;
}

float TrackPhysics::Depth(engine::GameObject& object) {
    auto* collider = object.getComponent<engine::Collider>();
    return collider ? collider->bounds().size().z : 0.0f;
}
