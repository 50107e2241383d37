#pragma once

#include "engine/core/Component.h"

#include <vector>

// The track's few questions to the render layer (see TrackPhysics for why apart).
class TrackRendering {
public:
    // The first renderer on the object or below it, inactive ones included; or null.
    static engine::Component* FindRenderer(engine::GameObject& object);
    static std::vector<engine::Component*> FindRenderers(engine::GameObject& object);
};
