#pragma once

#include "game/screens/PointNew.h"

#include <string>

// Idles on the spot for a random time, playing its clip, then walks on.
class IdelNew : public PointNew {
    ENGINE_COMPONENT(IdelNew)

    std::string idelClip;
    float minInterval = 1;
    float maxInterval = 3;
    bool removeClipAtLast = false;
    float time = 0;

    void fields(engine::FieldVisitor& v) override;
    void OnInit(PointsManagerNew& walker) override;
    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnWholeEnd(PointsManagerNew& walker) override;
};
