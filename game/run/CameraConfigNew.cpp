/*
 * Blends two camera placements into this one, or copies one over it, field by field.
 */
#include "game/run/CameraConfigNew.h"

void CameraConfigNew::Lerp(const CameraConfigNew& a, const CameraConfigNew& b, float t) {
    // This object may itself be a or b, as each field is read before it is written.
    PositionOffset = a.PositionOffset + (b.PositionOffset - a.PositionOffset) * t;
    LookAtOffset = a.LookAtOffset + (b.LookAtOffset - a.LookAtOffset) * t;
    cameraFOV = a.cameraFOV + (b.cameraFOV - a.cameraFOV) * t;
    CameraClamp = a.CameraClamp + (b.CameraClamp - a.CameraClamp) * t;
}

void CameraConfigNew::ApplyNewConfig(const CameraConfigNew& other) {
    PositionOffset = other.PositionOffset;
    LookAtOffset = other.LookAtOffset;
    cameraFOV = other.cameraFOV;
    CameraClamp = other.CameraClamp;
}
