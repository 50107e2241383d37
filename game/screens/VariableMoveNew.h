#pragma once

#include "game/fx/AudioClipInfoNew.h"
#include "game/screens/PointNew.h"

#include <string>

// Walks the actor to the point, speeding up from its start speed toward its top speed.
class VariableMoveNew : public PointNew {
    ENGINE_COMPONENT(VariableMoveNew)

    std::string animClip;
    float animSpeed = 1;
    AudioClipInfoNew audioClip;
    float initialSpeed = 0;
    float acc = 0;
    float maxSpeed = 0;
    float speed = 0;
    bool removeClipAtLast = false;

    void fields(engine::FieldVisitor& v) override;
    void OnInit(PointsManagerNew& walker) override;
    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnImility(PointsManagerNew& walker) override;
    void OnWholeEnd(PointsManagerNew& walker) override;
};
