#pragma once

#include "game/screens/PointNew.h"

// Puts the actor on its goal at once and walks on the next frame.
class MoveToNew : public PointNew {
    ENGINE_COMPONENT(MoveToNew)

    void OnStart(PointsManagerNew& walker) override;
    bool OnUpdate(PointsManagerNew& walker) override;
    void OnImility(PointsManagerNew& walker) override;
};
