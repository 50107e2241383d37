/*
 * Copies the target's z plus an offset each late frame while enabled, leaving x and y alone.
 */
#include "game/run/FollowZNew.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(FollowZNew);

void FollowZNew::awake() {
    transform().setRotation(glm::quat(1, 0, 0, 0));
    // Kept before the component turns itself off, because onDisable writes this position back.
    initPos = transform().position();
    setEnabled(false);
}

void FollowZNew::lateUpdate() {
    if (!target) {
        return;
    }
    const glm::vec3 p = transform().position();
    transform().setPosition({p.x, p.y, target->transform().position().z + zOffset});
}

void FollowZNew::onDisable() {
    transform().setPosition(initPos);
}
