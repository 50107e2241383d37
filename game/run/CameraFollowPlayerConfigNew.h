/*
 * Groups the camera placements by mode and copies a chosen part of them from another set. They are
 * held by value, so the two sets stay independent after a copy.
 */
#pragma once

#include "game/run/CameraConfigNew.h"

// The camera placements of the run's follow modes.
class CameraFollowPlayerConfigNew {
public:
    CameraConfigNew BoundConfig;
    CameraConfigNew FlyingConfig;
    CameraConfigNew NormalConfig;
    CameraConfigNew OverdriveConfig;
    CameraConfigNew SpringConfig;
    CameraConfigNew TunnelCenterConfig;
    CameraConfigNew WallConfig;

    // Copies the placements a camera variant shares; the bound and wall ones stay.
    void ApplyNewConfig(const CameraFollowPlayerConfigNew& other) {
        // A new placement that variants should share needs a line here as well as one in fields.
        NormalConfig.ApplyNewConfig(other.NormalConfig);
        FlyingConfig.ApplyNewConfig(other.FlyingConfig);
        SpringConfig.ApplyNewConfig(other.SpringConfig);
        TunnelCenterConfig.ApplyNewConfig(other.TunnelCenterConfig);
        OverdriveConfig.ApplyNewConfig(other.OverdriveConfig);
    }
    // Gives a fresh set in which every placement has its zero defaults.
    static CameraFollowPlayerConfigNew GetNewCameraFollowPlayerConfig() { return {}; }

    void fields(engine::FieldVisitor& v) {
        v("BoundConfig", BoundConfig);
        v("FlyingConfig", FlyingConfig);
        v("NormalConfig", NormalConfig);
        v("OverdriveConfig", OverdriveConfig);
        v("SpringConfig", SpringConfig);
        v("TunnelCenterConfig", TunnelCenterConfig);
        v("WallConfig", WallConfig);
    }
};
