#pragma once

#include "engine/core/Component.h"

// The track's few questions to the physics layer, kept in one source so that no track
// source has to see the physics and render headers together.
class TrackPhysics {
public:
    // The object's own collider, or null.
    static engine::Component* FindCollider(engine::GameObject& object);
    // The front (lowest world z) of the object's collider; its position z without one.
    static float FrontZ(engine::GameObject& object);
    // Depth (world z size) of the object's collider; 0 without one.
    static float Depth(engine::GameObject& object);
};
