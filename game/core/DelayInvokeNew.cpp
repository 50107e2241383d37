/*
 * Runs delayed calls as routines on one host that is created when first needed. delayDo picks the
 * game-time or the real-time routine, starts it on the host and returns the id that stopCoroutine
 * takes. An empty action is allowed: the routine then waits and ends.
 */
#include "game/core/DelayInvokeNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

ENGINE_REGISTER_COMPONENT(DelayInvokeNew);

namespace {
engine::Ref<DelayInvokeNew> gInstance;
}

// Tells whether the host exists without creating one, unlike host().
bool DelayInvokeNew::hasInit() {
    return static_cast<bool>(gInstance);
}

DelayInvokeNew& DelayInvokeNew::host() {
    if (!gInstance) {
        auto& object = engine::Engine::current().persistentHost("DelayInvokeNew");
        gInstance = engine::Ref<DelayInvokeNew>(&object.addComponent<DelayInvokeNew>());
    }
    return *gInstance;
}

void DelayInvokeNew::awake() {
    // The host only runs routines; it has no per-frame work of its own.
    setEnabled(false);
}

engine::RoutineId DelayInvokeNew::delayDo(std::function<void()> action, float delay, bool ignoreTimeScale) {
    DelayInvokeNew& h = host();
    return h.startRoutine(ignoreTimeScale ? startIgnoreTimeScale(std::move(action), delay)
                                          : start(std::move(action), delay));
}

void DelayInvokeNew::stopCoroutine(engine::RoutineId handle) {
    host().stopRoutine(handle);
}

engine::Routine DelayInvokeNew::start(std::function<void()> action, float delay) {
    co_await engine::seconds(delay);
    if (action) {
        action();
    }
}

engine::Routine DelayInvokeNew::startIgnoreTimeScale(std::function<void()> action, float delay) {
    const double t0 = engine::Time::realtimeSinceStartup();
    // Checks real time once per step, so the action runs at the first check on or after the
    // deadline, not at the exact moment.
    while (engine::Time::realtimeSinceStartup() < t0 + delay) {
        co_await engine::nextFrame();
    }
    if (action) {
        action();
    }
}
