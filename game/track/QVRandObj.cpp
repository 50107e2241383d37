/*
 * Shows and hides a decoration by switching its renderer alone, so the object itself stays active
 * while hidden.
 */
#include "game/track/QVRandObj.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/track/TrackRendering.h"

ENGINE_REGISTER_COMPONENT(QVRandObj);

void QVRandObj::awake() {
    // Only the first child is searched; if no renderer turns up, showing and hiding have no
    // effect.
    if (auto* first = gameObject().child(0)) {
        meshRenderer = TrackRendering::FindRenderer(*first);
    }
    DeActive();
}

void QVRandObj::Active(const glm::vec3& position, float angleY) {
    transform().setPosition(position);
    transform().setRotation(engine::Transform::euler({0, angleY, 0}));
    if (auto* r = meshRenderer.get()) {
        r->setEnabled(true);
    }
}

void QVRandObj::DeActive() {
    if (auto* r = meshRenderer.get()) {
        r->setEnabled(false);
    }
}
