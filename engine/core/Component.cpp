/*
 * Carries the parts of a component that need its owner or the running engine. Enabling, the
 * owner's activity and awoken_ decide together when onEnable and onDisable are delivered, and
 * enabledCalled_ keeps the two in pairs.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::update() {
    // An override that calls this base version also ends its own updates, since the flag clears
    // its bit in the engine's list.
    noUpdate_ = true;
    Engine::refreshWants(*this);
}

void Component::lateUpdate() {
    noLateUpdate_ = true;
    Engine::refreshWants(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Engine::refreshWants(*this);
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) {
        return;
    }
    if (enabled && !enabledCalled_) {
        // Set before the callback, so an onEnable that disables the component again still gets its
        // onDisable.
        enabledCalled_ = true;
        if (Engine::hasCurrent()) {
            Engine::current().queueStart(*this);
        }
        onEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

RoutineId Component::startRoutine(Routine routine) {
    return Engine::current().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    Engine::current().stopRoutine(*this, id);
}
void Component::stopAllRoutines() {
    if (hasRoutines_) {
        Engine::current().stopAllRoutines(*this);
    }
}
bool Component::isRoutineRunning(RoutineId id) const {
    return Engine::current().isRoutineRunning(*this, id);
}

} // namespace engine
