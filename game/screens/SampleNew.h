#pragma once

#include "game/screens/PointNew.h"

#include <string>

// Freezes the actor in one frame of its clip, then walks on.
class SampleNew : public PointNew {
    ENGINE_COMPONENT(SampleNew)

    std::string idelClip;
    int frame = 0;
    bool removeClipAtLast = false;

    void fields(engine::FieldVisitor& v) override;
    void OnInit(PointsManagerNew& walker) override;
    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnWholeEnd(PointsManagerNew& walker) override;
};
