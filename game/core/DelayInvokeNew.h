#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

// Calls a function after a delay, from a host object that survives scene loads.
class DelayInvokeNew : public engine::Component {
    ENGINE_COMPONENT(DelayInvokeNew)

    static engine::RoutineId delayDo(std::function<void()> action, float delay, bool ignoreTimeScale);
    static void stopCoroutine(engine::RoutineId handle);

    // Waits `delay` seconds of game time (at least one frame), then calls the action.
    static engine::Routine start(std::function<void()> action, float delay);
    // Waits `delay` seconds of real time; a delay of 0 or less calls at the first step.
    static engine::Routine startIgnoreTimeScale(std::function<void()> action, float delay);

    static DelayInvokeNew& host();
    static bool hasInit();

    void awake() override;
};
