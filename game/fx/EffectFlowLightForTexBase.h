#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

// A band of light that sweeps across a material, then pauses and sweeps again. The sweep
// advances by a fixed step at every update (not per second), so it takes as many frames on
// every device. The widget and mesh variants differ in where the material comes from and
// how the restart is timed.
class EffectFlowLightForTexBase : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    // Starts a sweep from the beginning, also during the pause.
    void PlayOnceAgain();
    // One step of the sweep on m.
    void UpdateMaterial(engine::Material& m);

    bool mIsPlaying = false;
    float mUvStart = -0.3f;
    float mUvAdd = 0;
    float mUvSpeed = 0.02f;
    // The flow-light material, by resource name.
    std::string mCurMaterialName = "FlowLight";
    std::shared_ptr<engine::Material> mCurMaterial;
    float mTimeInteval = 3;
    float mUvXMax = 0.9f;

protected:
    void resolveMaterial();
    // Arranges PlayOnceAgain after mTimeInteval seconds of game time.
    virtual void scheduleRestart() = 0;
};
