#pragma once

#include "game/screens/PointNew.h"

// Makes the walker's actor model after a random delay, then walks on.
class CreateNew : public PointNew {
    ENGINE_COMPONENT(CreateNew)

    float minInterval = 0;
    float maxInterval = 0;
    float time = 0;

    void fields(engine::FieldVisitor& v) override;
    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnImility(PointsManagerNew& walker) override;
};
