/*
 * Collects the direct children once in awake, then on each activation multiplies their local x by
 * one shared random sign.
 */
#include "game/track/MirrorNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

ENGINE_REGISTER_COMPONENT(MirrorNew);

void MirrorNew::awake() {
    children.clear();
    for (auto& child : gameObject().children()) {
        children.emplace_back(child.get());
    }
    BaseONew::awake();
}

void MirrorNew::OnActivate() {
    float sign = engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
    for (auto& c : children) {
        if (auto* child = c.get()) {
            // The sign applies to the current x, not to a stored one: 20 becomes -20, and the next
            // flip brings it back to 20.
            glm::vec3 p = child->transform().localPosition();
            child->transform().setLocalPosition({p.x * sign, p.y, p.z});
        }
    }
}
