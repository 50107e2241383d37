/*
 * Copies the x position of fromObject to toObject after the frame's updates. start() checks both
 * references and fills the working pair that lateUpdate() reads.
 */
#include "game/fx/SyncPositionHelperNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(SyncPositionHelperNew);

void SyncPositionHelperNew::fields(engine::FieldVisitor& v) {
    v("fromObject", fromObject);
    v("toObject", toObject);
}

void SyncPositionHelperNew::start() {
    if (!fromObject || !toObject) {
        engine::Log::error("SyncPositionHelperNew: Both from and to must be set. Disabling self");
        setEnabled(false);
        return;
    }
    fromTransform = fromObject;
    toTransform = toObject;
}

void SyncPositionHelperNew::lateUpdate() {
    // The working pair stays empty when start() found a reference missing.
    if (!fromTransform || !toTransform) {
        return;
    }
    // Read first, so that y and z are written back unchanged.
    const glm::vec3 own = toTransform->transform().position();
    toTransform->transform().setPosition(glm::vec3(fromTransform->transform().position().x, own.y, own.z));
}
