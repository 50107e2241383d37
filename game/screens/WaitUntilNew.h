#pragma once

#include "game/screens/PointNew.h"

// Waits until the main menu is on top with no popup over it.
class WaitUntilNew : public PointNew {
    ENGINE_COMPONENT(WaitUntilNew)

    bool OnUpdate(PointsManagerNew& walker) override;
};
