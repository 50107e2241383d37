#pragma once

#include "game/screens/PointNew.h"

// Holds the walker, the actor standing still, until it is released (PointsManagerNew::SetWait).
class WaitNew : public PointNew {
    ENGINE_COMPONENT(WaitNew)

    void OnStart(PointsManagerNew& walker) override;
};
