#pragma once

#include "game/fx/AudioClipInfoNew.h"
#include "game/screens/PointNew.h"

#include <string>

// Walks the actor to the point at the run's minimum speed, playing its walk clip and sound.
class MoveNew : public PointNew {
    ENGINE_COMPONENT(MoveNew)

    std::string animClip;
    float animSpeed = 1;
    float moveSpeed = 0;
    bool removeClipAtLast = false;
    AudioClipInfoNew audioClip;
    // The walk toward the stop runs at double speed.
    bool onStop = false;

    void fields(engine::FieldVisitor& v) override;
    void OnInit(PointsManagerNew& walker) override;
    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnEnd(PointsManagerNew& walker) override;
    void OnImility(PointsManagerNew& walker) override;
    void OnWholeEnd(PointsManagerNew& walker) override;
};
