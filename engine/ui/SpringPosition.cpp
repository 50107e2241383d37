/*
 * Closes a fraction of the gap between an object and its target on each update, then snaps onto
 * the target and switches itself off. begin() reuses a component already on the object, so a new
 * call redirects a motion under way.
 */
#include "engine/ui/SpringPosition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIEasing.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpringPosition);

SpringPosition& SpringPosition::begin(GameObject& object, const glm::vec3& position, float strength) {
    auto* sp = object.getComponent<SpringPosition>();
    if (!sp) {
        sp = &object.addComponent<SpringPosition>();
    }
    sp->target = position;
    sp->strength = strength;
    sp->setEnabled(true);
    return *sp;
}

void SpringPosition::update() {
    const TimeState& t = Engine::current().time();
    float dt = ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
    glm::vec3 p = worldSpace ? transform().position() : transform().localPosition();
    glm::vec3 next = p + (target - p) * UIEasing::springFactor(strength, dt);
    bool arrived = glm::length(target - next) < 0.01f;
    if (arrived) {
        next = target;
    }
    if (worldSpace) {
        transform().setPosition(next);
    } else {
        transform().setLocalPosition(next);
    }
    if (arrived) {
        // Disabled before the callback, so that a begin() called from it can start another move.
        // The copy lets the callback replace onFinished while it runs.
        setEnabled(false);
        if (onFinished) {
            auto callback = onFinished;
            callback();
        }
    }
}

} // namespace engine
