#pragma once

#include "game/screens/PointNew.h"

#include <string>

// Plays one clip and, for the clip's moving part, carries the actor to the point.
class MoveAnimationNew : public PointNew {
    ENGINE_COMPONENT(MoveAnimationNew)

    std::string clip;
    float speed = 1;
    // The clip carries the actor itself: the walker does not move it.
    bool animationDrive = false;
    // The actor moves after the clip's frame (else before it).
    bool front = false;
    int frame = 0;
    bool removeClipAtLast = false;
    float time = 0;
    bool rotate = false;
    float moveTime = 0;
    float moveSpeed = 0;

    void fields(engine::FieldVisitor& v) override;
    void OnInit(PointsManagerNew& walker) override;
    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnEnd(PointsManagerNew& walker) override;
    void OnImility(PointsManagerNew& walker) override;
};
