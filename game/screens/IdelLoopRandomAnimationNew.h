#pragma once

#include "game/screens/PointNew.h"

#include <string>
#include <vector>

// Plays its clips one after another in random order for as long as the walk stays here.
class IdelLoopRandomAnimationNew : public PointNew {
    ENGINE_COMPONENT(IdelLoopRandomAnimationNew)

    std::vector<std::string> randomClip;
    bool removeClipAtLast = false;
    std::vector<std::string> randomClipName;
    std::string clip;
    float time = 0;

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void OnInit(PointsManagerNew& walker) override;
    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnWholeEnd(PointsManagerNew& walker) override;
    void CrossFadeRandomClip(PointsManagerNew& walker);
};
