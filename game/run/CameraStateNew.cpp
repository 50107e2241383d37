/*
 * Copies a pose between scene transforms and a plain value, so that the camera code can store,
 * blend and reapply it. The two From functions read a pose and the two Apply functions write one
 * back; a null source keeps the defaults.
 */
#include "game/run/CameraStateNew.h"

#include "engine/core/Transform.h"
#include "game/run/CharacterNeighboursNew.h"

#include <algorithm>

CameraStateNew CameraStateNew::FromCamera(const engine::Transform* camera, float fieldOfView) {
    CameraStateNew s;
    if (camera) {
        s.Position = camera->position();
        s.Rotation = camera->rotation();
        s.FieldOfView = fieldOfView;
    }
    return s;
}

CameraStateNew CameraStateNew::FromTransform(const engine::Transform* transform) {
    CameraStateNew s;
    if (transform) {
        s.Position = transform->position();
        s.Rotation = transform->rotation();
    }
    return s;
}

void CameraStateNew::ApplyToObject(engine::Transform& transform) const {
    transform.setPosition(Position);
    transform.setRotation(Rotation);
}

void CameraStateNew::ApplyToCamera(engine::Transform& camera, float& fieldOfView) const {
    ApplyToObject(camera);
    // On an iPad 40 becomes 66, and 60 is capped at 70.
    fieldOfView =
        CharacterNeighboursNew::Current().isIPad() ? std::min(FieldOfView + 26, 70.0f) : FieldOfView;
}
