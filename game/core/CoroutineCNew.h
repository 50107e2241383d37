#pragma once

#include "engine/core/Component.h"

// Runs routines for objects that are not scene components, from a host object that
// survives scene loads.
class CoroutineCNew : public engine::Component {
    ENGINE_COMPONENT(CoroutineCNew)

    static CoroutineCNew& Instance();
    engine::RoutineId StartCoroutineC(engine::Routine routine) { return startRoutine(std::move(routine)); }
    void StopCoroutineC(engine::RoutineId handle) { stopRoutine(handle); }
};
