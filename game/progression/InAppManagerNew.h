#pragma once

#include "engine/core/Component.h"

// Holds the in-app purchase manager on an object that outlives scene loads.
class InAppManagerNew : public engine::Component {
    ENGINE_COMPONENT(InAppManagerNew)
    // Creates the object once per process.
    static void Init();
};
