/*
 * Tuning data and no behaviour: a camera config and a pair of offset curves for each direction,
 * the curves split into one for the look-at point and one for the camera position. All the curves
 * start from the same linear default, and the single method exposes every value to a field
 * visitor.
 */
#pragma once

#include "engine/core/AnimationCurve.h"
#include "game/run/CameraConfigNew.h"

// The camera at the middle of a descent into and an ascent out of an underground section.
class UndertrackCameraSettingsNew {
public:
    CameraConfigNew UndertrackDownCenterCameraConfig;
    CameraConfigNew UndertrackUpCenterCameraConfig;
    engine::AnimationCurve DescendLookAtYoffsetAC = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve DescendPositionYoffsetAC = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve AscendLookAtYoffsetAC = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve AscendPositionYoffsetAC = engine::AnimationCurve::linear(0, 0, 1, 1);

    // Each string is the key the visitor receives for that member, so renaming a member without
    // its key leaves the key unchanged.
    void fields(engine::FieldVisitor& v) {
        v("UndertrackDownCenterCameraConfig", UndertrackDownCenterCameraConfig);
        v("UndertrackUpCenterCameraConfig", UndertrackUpCenterCameraConfig);
        v("DescendLookAtYoffsetAC", DescendLookAtYoffsetAC);
        v("DescendPositionYoffsetAC", DescendPositionYoffsetAC);
        v("AscendLookAtYoffsetAC", AscendLookAtYoffsetAC);
        v("AscendPositionYoffsetAC", AscendPositionYoffsetAC);
    }
};
